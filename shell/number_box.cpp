#include "shell/number_box.h"

#include <QMouseEvent>

#include <algorithm>
#include <cmath>

namespace zelmar::shell {

TNumberBox::TNumberBox(QWidget* parent) : QLineEdit(parent) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setText(QStringLiteral("0"));
    committed_ = text();
    applyStyle();
    connect(this, &QLineEdit::editingFinished, this, &TNumberBox::onEditingFinished);
}

void TNumberBox::setRange(double min, double max) {
    min_ = min;
    max_ = max;
}

void TNumberBox::setDecimalDigits(int digits) {
    decimals_ = std::max(0, digits);
}

double TNumberBox::Value() const {
    bool ok = false;
    const double v = text().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return min_;
    return std::clamp(v, min_, max_);
}

void TNumberBox::setValue(double v) {
    if (!std::isfinite(v))
        v = min_;
    v = std::clamp(v, min_, max_);
    setTextByProgram(decimals_ == 0 ? QString::number(std::llround(v))
                                    : QString::number(v, 'f', decimals_));
}

void TNumberBox::setTextByProgram(const QString& t) {
    if (t == text())
        return;
    setText(t);
    committed_ = t;
    emit Change();
}

void TNumberBox::setFontColor(const QColor& color) {
    fontColor_ = color;
    applyStyle();
}

void TNumberBox::applyStyle() {
    // Dark box so that the white and red numbers of the route table and the scale read well.
    setStyleSheet(QStringLiteral("QLineEdit { background: #2b2f36; color: %1; border: 1px solid "
                                 "#555; border-radius: 2px; padding: 0 3px; }"
                                 "QLineEdit:disabled { background: #5a5e66; color: #bbb; }")
                      .arg(fontColor_.name()));
}

void TNumberBox::mousePressEvent(QMouseEvent* e) {
    QLineEdit::mousePressEvent(e);
    if (e->button() == Qt::LeftButton)
        emit Click();
}

void TNumberBox::onEditingFinished() {
    if (text() == committed_)
        return;
    committed_ = text();
    emit Change();
}

} // namespace zelmar::shell
