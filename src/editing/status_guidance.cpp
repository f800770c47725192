#include "editing/status_guidance.h"

namespace vmd {

namespace {

const QString kRedo = QStringLiteral("。㊨ボタンで前点のやり直し");
const QString kRetry = QStringLiteral("。㊨ボタンでやり直し");

QString Pick(int32_t opStep, const QString& first, const QString& later) { return opStep == 0 ? first : later; }

QString Area(const QString& head, int32_t opStep, bool polygonMode) {
    if (polygonMode)
        return head + Pick(opStep, QStringLiteral("求めたい面積の範囲をマウス㊧ボタンで指示"),
                           QStringLiteral("求めたい面積の範囲をマウス㊧ボタンで指示([SHIFT]=直交)") + kRedo);
    return head + Pick(opStep, QStringLiteral("求めたい面積矩形の頂点をマウス㊧ボタンで指示"),
                       QStringLiteral("求めたい面積矩形の対角をマウス㊧ボタンで指示") + kRedo);
}

QString SixPointPart(int32_t opStep) {
    static const char* const parts[] = {"中心線（上）",   "中心線（下）",   "左基準線（上）",
                                        "左基準線（下）", "右基準線（上）", "右基準線（下）"};
    return opStep >= 0 && opStep < 6 ? QString::fromUtf8(parts[opStep]) : QString();
}

}  // namespace

std::optional<QString> StatusGuidance(uint8_t mode, int32_t opStep, bool polygonMode) {
    switch (mode) {
        case 0: return QString();
        case 1: {
            const QString text = QStringLiteral("[基準矩形を設定する]　基準となる矩形をマウス㊧ボタンで指示[%1点目]")
                                     .arg(static_cast<int64_t>(opStep) + 1);
            return Pick(opStep, text, text + kRedo);
        }
        case 2: return QStringLiteral("[基準矩形を設定する]　基準をマウス㊧ボタンで指示");
        case 3:
            return QStringLiteral("[基準（６点入力）を設定する]　基準となる") + SixPointPart(opStep) +
                   Pick(opStep, QStringLiteral("をマウス㊧ボタンで指示"), QStringLiteral("をマウス㊧ボタンで指示") + kRedo);
        case 4:
            return Pick(opStep, QStringLiteral("[基準矩形を調整する]　調整する基準矩形の頂点をマウス㊧ボタンで指示"),
                        QStringLiteral("[基準矩形を調整する]　調整後の基準矩形の頂点位置をマウス㊧ボタンで指示([SHIFT]=直交)") +
                            kRedo);
        case 5:
            return Pick(opStep, QStringLiteral("[計測基準Ｗを設定する]　計測基準Ｗとなる端点の位置をマウス㊧ボタンで指示"),
                        QStringLiteral("[計測基準Ｗを設定する]　計測基準Ｗとなるもう一方の端点の位置をマウス㊧ボタンで指示") +
                            kRedo);
        case 6:
            return Pick(opStep, QStringLiteral("[計測基準Ｈを設定する]　計測基準Ｈとなる端点の位置をマウス㊧ボタンで指示"),
                        QStringLiteral("[計測基準Ｈを設定する]　計測基準Ｈとなるもう一方の端点の位置をマウス㊧ボタンで指示") +
                            kRedo);
        case 7:
            return Pick(opStep, QStringLiteral("[計測基準ＷＨを調整する]　調整する計測基準ＷＨの端点をマウス㊧ボタンで指示"),
                        QStringLiteral("[計測基準ＷＨを調整する]　調整後の計測基準ＷＨの端点をマウス㊧ボタンで指示") + kRetry);
        case 8:
            return Pick(opStep, QStringLiteral("[計測基準を設定する]　計測基準となる矩形の頂点をマウス㊧ボタンで指示"),
                        QStringLiteral("[計測基準を設定する]　計測基準となる矩形の対角をマウス㊧ボタンで指示") + kRedo);
        case 9:
            return Pick(opStep, QStringLiteral("[計測基準を調整する]　調整する計測基準の端点をマウス㊧ボタンで指示"),
                        QStringLiteral("[計測基準を調整する]　調整後の計測基準の端点をマウス㊧ボタンで指示([SHIFT]=直交)") +
                            kRetry);
        case 10:
            return Pick(opStep,
                        QStringLiteral("[距離を求める・２点間の距離を求める]　求めたい距離の端点の位置をマウス㊧ボタンで指示"),
                        QStringLiteral("[距離を求める・２点間の距離を求める]　求めたい距離のもう一方の端点の位置をマウス㊧ボタンで指示([SHIFT]=直交)。㊨ボタンで１点目のやり直し"));
        case 11: return QStringLiteral("[距離を求める・削除する]　削除したい距離をマウス㊧ボタンで指示");
        case 12:
            return Pick(opStep, QStringLiteral("[距離を求める・２点間を調整する]　調整する距離の端点をマウス㊧ボタンで指示"),
                        QStringLiteral("[距離を求める・２点間を調整する]　調整後の距離の端点をマウス㊧ボタンで指示([SHIFT]=直交)") +
                            kRetry);
        case 13:
            return Pick(opStep, QStringLiteral("[距離を求める・遠近補正する]　遠近補正する距離をマウス㊧ボタンで指示"),
                        QStringLiteral("[距離を求める・遠近補正する]　遠近補正する距離の側面投影位置をマウス㊧ボタンで指示") +
                            kRetry);
        case 14: return QStringLiteral("[距離を求める・遠近補正を解除する]　遠近補正を解除する距離をマウス㊧ボタンで指示");
        case 15: return Area(QStringLiteral("[面積を求める・加算]　"), opStep, polygonMode);
        case 16: return Area(QStringLiteral("[面積を求める・減算]　"), opStep, polygonMode);
        case 17: return QStringLiteral("[面積を求める・範囲を削除する]　削除したい面積の範囲をマウス㊧ボタンで指示");
        case 18:
            return Pick(opStep, QStringLiteral("[面積を求める・範囲を調整する]　調整する面積形状の頂点をマウス㊧ボタンで指示"),
                        QStringLiteral("[面積を求める・範囲を調整する]　調整後の面積形状の頂点位置をマウス㊧ボタンで指示([SHIFT]=直交)") +
                            kRetry);
        case 19: return QStringLiteral("[面積を求める・傾斜設定]　傾斜設定する面積をマウス㊧ボタンで指示");
        case 20:
            return Pick(opStep, QStringLiteral("[面積を求める・遠近補正する]　遠近補正する面積をマウス㊧ボタンで指示"),
                        QStringLiteral("[面積を求める・遠近補正する]　遠近補正する面積の側面投影位置をマウス㊧ボタンで指示") +
                            kRetry);
        case 21: return QStringLiteral("[面積を求める・遠近補正を解除する]　遠近補正を解除する面積をマウス㊧ボタンで指示");
        case 23:
            return QStringLiteral("[基準矩形の交線]　設定１と設定２の基準矩形の交線を㊧ボタンで指示。㊨ボタンでキャンセル");
        case 24:
            return Pick(opStep, QStringLiteral("[画像範囲]　必要とする画像の範囲をマウス㊧ボタンで指示"),
                        QStringLiteral("[画像範囲]　必要とする画像の範囲をマウス㊧ボタンで指示。㊨ボタンで１点目のやり直し"));
        default: return std::nullopt;
    }
}

}  // namespace vmd
