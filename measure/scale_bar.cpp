#include "measure/scale_bar.h"

#include "measure/road_rules.h"
#include "measure/shukushaku.h"

namespace zelmar::measure {

namespace {
constexpr int kCaptionGap = 30;
constexpr int kShudanFirstTravel = 0;
constexpr int kShudanLastTravel = 3;
constexpr int kShudanRest = 4;
} // namespace

QString HelpPixelBoxFirst() {
    return QStringLiteral("\"pixel\"欄をクリックしてから地図上の縮尺バーの両端をそれぞれクリックし"
                          "て縮尺を設定してください。");
}
QString HelpRowNotRest() {
    return QStringLiteral("「測定結果と平均速度設定」タブの「交通手段」が「休憩」でない「距離」"
                          "欄をクリックすれば距離測定を始められます。");
}
QString HelpRestRow() {
    return QStringLiteral("「道路距離と所要時間」画面の「交通手段」が「休憩」でない「距離」欄を"
                          "クリックすれば距離測定を始められます。");
}

QString HelpAfterShukushakuM(const QString& mText) {
    return ReadShukushakuM(mText) > 0 ? HelpPixelBoxFirst() : HelpEnter();
}

PixelBoxChange ShukushakuAfterPixelBoxChange(const QString& mText, const QString& pText,
                                             bool kmChecked, bool shukushakuNoChange,
                                             long double current) {
    const long double m = ReadShukushakuM(mText);
    const long long p = ReadShukushakuP(pText);
    if (!(m > 0) || p <= 0)
        return {0, shukushakuNoChange};
    if (shukushakuNoChange)
        return {current, false};
    return {ShukushakuFrom(m, p, kmChecked), false};
}

QPointF ScaleCaptionPlace(QPointF p, QSizeF panel, QSizeF overlay) {
    const double x = p.x() > overlay.width() - panel.width() - kCaptionGap ? p.x() - panel.width()
                                                                           : p.x() + kCaptionGap;
    const double y = p.y() > overlay.height() - panel.height() - kCaptionGap
                         ? p.y() - panel.height() - kCaptionGap
                         : p.y() + kCaptionGap;
    return {x, y};
}

RowAfterScaleBar RowAfterScaleBarFor(int oldFocusedRow, int rowCount, int shudan) {
    if (oldFocusedRow < 0 || oldFocusedRow >= rowCount)
        return RowAfterScaleBar::Nothing;
    if (shudan >= kShudanFirstTravel && shudan <= kShudanLastTravel)
        return RowAfterScaleBar::Focus;
    if (shudan == kShudanRest)
        return RowAfterScaleBar::RestHint;
    return RowAfterScaleBar::Nothing;
}

} // namespace zelmar::measure
