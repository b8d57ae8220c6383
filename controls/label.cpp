// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/label.h"

#include "controls/fonts.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace {

// What assistive technology is told of a label: static text, named by its
// caption unless it has an accessible name, read-only, with the text
// interface; one that reacts to clicks is a link with the Press action, which
// clicks it. A link has no text interface: a screen reader's review of the
// screen reads an object's text where it has one and its name otherwise, and
// a link's name can say that it is one.
class LabelAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit LabelAccessible(Label* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QAccessible::Role role() const override {
        return label()->clickable() ? QAccessible::Link : QAccessible::StaticText;
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            return label()->caption();
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        return s;
    }

    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (label()->clickable() && widget()->isEnabled()) {
            names.prepend(pressAction());
        }
        return names;
    }

    void doAction(const QString& action) override {
        if (action == pressAction()) {
            if (label()->clickable() && widget()->isEnabled()) {
                Q_EMIT label()->clicked();
            }
            return;
        }
        QAccessibleWidget::doAction(action);
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface && !label()->clickable()) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(t);
    }

    // The text interface: the caption, read-only, with nothing selected.
    QString text(int startOffset, int endOffset) const override {
        const QString caption = label()->caption();
        if (endOffset < 0 || endOffset > caption.size()) {
            endOffset = static_cast<int>(caption.size());
        }
        startOffset = std::clamp(startOffset, 0, endOffset);
        return caption.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(label()->caption().size()); }
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override {
        for (int offset = 0; offset < characterCount(); ++offset) {
            if (characterRect(offset).contains(point)) {
                return offset;
            }
        }
        return -1;
    }
    void selection(int /*selectionIndex*/, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int /*startOffset*/, int /*endOffset*/) override {}
    void removeSelection(int /*selectionIndex*/) override {}
    void setSelection(int /*selectionIndex*/, int /*startOffset*/, int /*endOffset*/) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int /*position*/) override {}
    void scrollToSubstring(int /*startIndex*/, int /*endIndex*/) override {}
    QString attributes(int /*offset*/, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    Label* label() const { return static_cast<Label*>(widget()); }
};

// Where a character is drawn, in screen pixels: the label draws its lines
// with its font, placed in its contents by its alignment.
QRect LabelAccessible::characterRect(int offset) const {
    const QString caption = label()->caption();
    if (offset < 0 || offset >= caption.size()) {
        return {};
    }
    int line = 0;
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < offset; ++i) {
        if (caption.at(i) == QLatin1Char('\n')) {
            ++line;
            lineStart = i + 1;
        }
    }
    qsizetype lineEnd = caption.indexOf(QLatin1Char('\n'), lineStart);
    if (lineEnd < 0) {
        lineEnd = caption.size();
    }
    const QString lineText = caption.mid(lineStart, lineEnd - lineStart);
    const QFontMetrics metrics(label()->font());
    const int lines = static_cast<int>(caption.count(QLatin1Char('\n'))) + 1;
    const int width = metrics.horizontalAdvance(lineText);
    const int height = metrics.lineSpacing() * (lines - 1) + metrics.height();
    const QRect area = label()->contentsRect();
    const Qt::Alignment align =
        QStyle::visualAlignment(label()->layoutDirection(), label()->alignment());
    int left = area.left();
    if (align & Qt::AlignRight) {
        left = area.right() + 1 - width;
    } else if (align & Qt::AlignHCenter) {
        left = area.left() + (area.width() - width) / 2;
    }
    int top = area.top();
    if (align & Qt::AlignBottom) {
        top = area.bottom() + 1 - height;
    } else if (align & Qt::AlignVCenter) {
        top = area.top() + (area.height() - height) / 2;
    }
    const QPoint corner(left + metrics.horizontalAdvance(lineText.left(offset - lineStart)),
                        top + line * metrics.lineSpacing());
    return {label()->mapToGlobal(corner),
            QSize(metrics.horizontalAdvance(caption.at(offset)), metrics.height())};
}

// Qt asks the factories with each class name of the object in turn, from its
// own class upwards: the object is of the class its key names.
QAccessibleInterface* LabelInterface(const QString& key, QObject* object) {
    return key == QLatin1String("Label") ? new LabelAccessible(static_cast<Label*>(object))
                                         : nullptr;
}

} // namespace

Label::Label(QWidget* parent) : QLabel(parent) {
    // Before any accessibility event can make Qt pick an interface; Qt keeps
    // each factory once.
    QAccessible::installFactory(&LabelInterface);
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
