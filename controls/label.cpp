// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/label.h"

#include "controls/accessible.h"
#include "controls/fonts.h"

#include <QFontMetrics>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>

Label::Label(QWidget* parent) : QLabel(parent) {
    InstallAccessibleInterfaces();
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setMargin(0);
    setIndent(0);
    setWordWrap(false);
}

void Label::setAutoSize(bool on) {
    autoSizing = on;
    fitToText();
}

void Label::setColor(const QColor& colour) {
    background = colour;
    applyColours();
}

void Label::setFontColor(const QColor& colour) {
    foreground = colour;
    applyColours();
}

void Label::setFontRole(QPalette::ColorRole role) {
    foregroundRole = role;
    applyColours();
}

int Label::fontPixelSize() const {
    return FontPixelSize(this);
}

void Label::setFontPixelSize(int pixels) {
    SetFontPixelSize(this, pixels);
}

void Label::setOutlineColor(const QColor& colour) {
    outline = colour;
    update();
}

void Label::setCaption(const QString& caption) {
    setText(caption);
    fitToText();
}

bool Label::clickable() const {
    return isSignalConnected(QMetaMethod::fromSignal(&Label::clicked));
}

QSize Label::sizeHint() const {
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(text()), metrics.height()};
}

void Label::applyColours() {
    QPalette colours = palette();
    const QColor text = foreground.isValid() ? foreground
                        : parentWidget()     ? parentWidget()->palette().color(foregroundRole)
                                             : colours.color(foregroundRole);
    colours.setColor(QPalette::WindowText, text);
    colours.setColor(QPalette::Text, text);
    if (background.isValid()) {
        colours.setColor(QPalette::Window, background);
    }
    setPalette(colours);
    setAutoFillBackground(background.isValid());
}

void Label::fitToText() {
    if (!autoSizing) {
        return;
    }
    // A size this label did not give itself came from its layout or a handler.
    if (testAttribute(Qt::WA_Resized) && size() != fittedSize) {
        layoutSize = size();
    }
    // Measuring loads the font. A label that has not been shown yet measures
    // when it is first polished, so windows nobody has opened cost no fonts.
    if (!testAttribute(Qt::WA_WState_Polished)) {
        fitPending = true;
        return;
    }
    fitPending = false;
    fittedSize = sizeHint().expandedTo(layoutSize);
    resize(fittedSize);
}

bool Label::event(QEvent* event) {
    const bool handled = QLabel::event(event);
    if (event->type() == QEvent::Polish && fitPending) {
        fitToText();
    }
    return handled;
}

void Label::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        fitToText();
    } else if (event->type() == QEvent::ParentChange && !foreground.isValid()) {
        applyColours();
    }
    QLabel::changeEvent(event);
}

void Label::paintEvent(QPaintEvent* event) {
    if (!outline.isValid()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(outline);
    painter.drawText(rect().translated(1, 1), static_cast<int>(alignment()), text());
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(rect(), static_cast<int>(alignment()), text());
}

void Label::mousePressEvent(QMouseEvent* event) {
    pressed = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void Label::mouseReleaseEvent(QMouseEvent* event) {
    const bool click =
        pressed && event->button() == Qt::LeftButton && rect().contains(event->pos());
    pressed = false;
    QLabel::mouseReleaseEvent(event);
    if (click) {
        Q_EMIT clicked();
    }
}
