/*
 * Gathers mode, group, selection and unit price text from the document into a ResultLineInput for
 * the geometry formatters. Both functions fill it alike, so the value and its spread concern the
 * same item; a field added to one belongs in the other too.
 */
#include "editing/document_texts.h"

#include "document/document.h"
#include "geometry/result_text.h"
#include "geometry/uncertainty.h"
#include "geometry/uncertainty_text.h"

namespace vmd {

std::string ResultLineOf(const Document& doc, const RegionalFormats& fmt) {
    const MeasureContext measure = doc.measure();
    const ResultLineInput in{measure, doc.ModeCode, doc.CurrentGroup, doc.SelDistanceNo, doc.SelSpaceNo,
                             doc.UnitPriceText};
    return updateResultLine(in, fmt);
}

// The uncertainty and the input share one measure context.
std::string SpreadLineOf(const Document& doc, double pointSigma, const RegionalFormats& fmt) {
    const MeasureContext measure = doc.measure();
    const MeasureUncertainty u(measure, pointSigma);
    const ResultLineInput in{measure, doc.ModeCode, doc.CurrentGroup, doc.SelDistanceNo, doc.SelSpaceNo,
                             doc.UnitPriceText};
    return SpreadLine(in, u, fmt);
}

}  // namespace vmd
