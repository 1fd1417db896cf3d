/*
 * Supplies the Japanese sentences that tell the user what to do next, each built afresh by a
 * function that keeps no state. Most functions return one fixed text, while HelpModeOnPage and
 * WithMapOpHelp append a second help on its own line when their flag is set. HelpTexts runs
 * through these same functions to collect the longest forms, so a changed wording reaches the
 * height calculation without a second edit. A new help or a new combination has to be added to
 * that list by hand.
 */
#include "measure/help_texts.h"

namespace zelmar::measure {

namespace {
// Joins separate helps; texts that break within themselves carry the same \r\n in their literals.
const QString kLineBreak = QStringLiteral("\r\n");
} // namespace

QString HelpMode() {
    return QStringLiteral("「操作」欄の「距離測定」をクリックすれば距離測定モードになります。");
}
QString HelpAddress() {
    return QStringLiteral("地図上で右クリックすればそこの住所を表示します。");
}
QString HelpModeOnPage(bool googleOrYahoo) {
    return googleOrYahoo ? HelpMode() + kLineBreak + HelpAddress() : HelpMode();
}
QString HelpMapOp() {
    return QStringLiteral("「操作」欄の「地図操作」をクリックすれば地図を操作できます。");
}
// The help passed in may already have several lines: HelpClick has two, so with the map hint it
// takes three.
QString WithMapOpHelp(const QString& help, bool gooOrOwnUrl) {
    return gooOrOwnUrl ? help + kLineBreak + HelpMapOp() : help;
}

// Adjacent literals join into one string, so only \r\n starts a new line, not the line ends in the
// source.
QString HelpClick() {
    return QStringLiteral("地図上でクリックすれば距離測定が始まります。\r\n"
                          "経路の表示/非表示は「一般設定」タブで、線の色・太さは「メモ/"
                          "経路の設定」欄で設定できます。");
}
QString HelpRunning() {
    return QStringLiteral("右クリックで測定を一時停止します。\r\n左クリックで測定を終了します。");
}
QString HelpPaused() {
    return QStringLiteral("停止地点でクリックすれば距離測定を再開します。");
}
QString HelpRow() {
    return QStringLiteral(
        "「測定結果と平均速度設定」タブの「距離」欄をクリックすれば距離測定を始められます。");
}

QString HelpBar() {
    return QStringLiteral("地図上の縮尺バーの両端をそれぞれクリックして縮尺を設定してください。");
}
QString HelpEnter() {
    return QStringLiteral("地図上の縮尺バーに表示されている距離を「縮尺」欄に入力してください。");
}
// Ends in a Japanese comma and is only the first half of a sentence. The help that follows must be
// joined directly, without kLineBreak.
QString HelpCheck() {
    return QStringLiteral("縮尺を確認してから、");
}
QString HelpScaleFirst() {
    return QStringLiteral("「縮尺」欄で縮尺を設定してください。");
}
QString HelpPixelBoxFirst() {
    return QStringLiteral("\"pixel\"欄をクリックしてから地図上の縮尺バーの両端をそれぞれクリックし"
                          "て縮尺を設定してください。");
}
// This text and the next two give the same advice but name the place differently, so a renamed tab
// or column has to be followed in all three.
QString HelpRowNotRest() {
    return QStringLiteral("「測定結果と平均速度設定」タブの「交通手段」が「休憩」でない「距離」"
                          "欄をクリックすれば距離測定を始められます。");
}
QString HelpRestRow() {
    return QStringLiteral("「道路距離と所要時間」画面の「交通手段」が「休憩」でない「距離」欄を"
                          "クリックすれば距離測定を始められます。");
}
QString HelpKyukeiTargetDropped() {
    return QStringLiteral("「測定結果と平均速度設定」タブの「休憩」でない「距離」欄をクリックすれ"
                          "ば距離測定を始められます。");
}

QString HelpLineEndPoint() {
    return QStringLiteral("目的地点をクリックすれば直線距離が得られます。");
}

QString HelpMemo() {
    return QStringLiteral(
        "操作は右ボタンを押しながらマウスを動かします。[メモ/経路の設定]欄で線の色/太さ/"
        "種類と描画する図形と消しゴムを設定できます。\r\n"
        "[文字挿入]をチェックしてから挿入したい地図上の位置をクリックして表示される枠内に文字を入力"
        "後[Enter]キーを押せば、その位置にテキストが表示されます。"
        "[Ctrl]キーと右ボタンを押しながらマウスを動かせば範囲選択できます。");
}
QString HelpTextMemo() {
    return QStringLiteral(
        "文字の色・フォントを変更できます。フォント設定画面で文字を縦書きにできます。文字の位置はド"
        "ラッグで変更できます。文字の上でマウスホイールを回転すると文字の角度が変わります。\r\n"
        "地図上の文字以外の場所をクリックするか[Enter]キーを押せば文字が確定します。[Delete]"
        "キーを押せば文字が消えます。");
}
QString HelpSelection() {
    return QStringLiteral(
        "選択範囲ははドラッグで変更できます。四隅の点をドラッグすれば選択範囲を変更できます。\r\n"
        "選択範囲内で右クリックして表示されるメニューで、選択範囲内のメモのクリア・コピーなどができ"
        "ます。");
}
QString HelpShape() {
    return QStringLiteral(
        "図形の位置はドラッグで変更できます。図形の上でマウスホイールを回転すると図形の角度が変わり"
        "ます。四隅の点をドラッグすれば図形のサイズを変更できます。線の色・太さ・種類も[メモ/経路の"
        "設定]欄で変更できます。\r\n"
        "地図上の図形以外の場所をクリックするか[Enter]キーを押せば図形が確定します。[Delete]キーを"
        "押せば図形が消えます。");
}

// The flags are passed as true to get the longer form of each text. HelpMode, HelpAddress,
// HelpMapOp and HelpRow have no entry of their own because they appear inside longer ones.
QStringList HelpTexts() {
    return {
        HelpModeOnPage(true),
        WithMapOpHelp(HelpClick(), true),
        WithMapOpHelp(HelpPaused(), true),
        HelpRunning(),
        HelpCheck() + HelpClick() + kLineBreak + HelpMapOp(),
        HelpCheck() + HelpRow() + kLineBreak + HelpMapOp(),
        HelpBar(),
        HelpEnter(),
        HelpScaleFirst(),
        HelpPixelBoxFirst(),
        HelpRowNotRest(),
        HelpRestRow(),
        HelpKyukeiTargetDropped(),
        HelpLineEndPoint(),
        HelpMemo(),
        HelpTextMemo(),
        HelpSelection(),
        HelpShape(),
    };
}

} // namespace zelmar::measure
