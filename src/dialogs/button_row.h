#pragma once
// The row of OK and cancel buttons at the foot of the program's dialogs, to the right.
#include <QHBoxLayout>
#include <QPushButton>
#include <initializer_list>

namespace vmd {

inline QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton* b : buttons) row->addWidget(b);
    return row;
}

}  // namespace vmd
