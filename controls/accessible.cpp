// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/accessible.h"

#include "controls/form.h"
#include "controls/image.h"
#include "controls/label.h"
#include "controls/shape.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QStyle>

#include <algorithm>

namespace {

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
        if (t == QAccessible::TextInterface) {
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

class ImageAccessible : public QAccessibleWidget, public QAccessibleImageInterface {
public:
    explicit ImageAccessible(Image* image) : QAccessibleWidget(image, QAccessible::Graphic) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ImageInterface) {
            return static_cast<QAccessibleImageInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(t);
    }

    QString imageDescription() const override {
        const QString description = text(QAccessible::Description);
        return description.isEmpty() ? text(QAccessible::Name) : description;
    }
    QSize imageSize() const override {
        const QImage& picture = static_cast<Image*>(widget())->image();
        return picture.isNull() ? widget()->size() : picture.size();
    }
    QPoint imagePosition() const override { return widget()->mapToGlobal(QPoint(0, 0)); }
};

QAccessibleInterface* ControlInterface(const QString& key, QObject* object) {
    if (key == QLatin1String("Form")) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    }
    if (key == QLatin1String("Label")) {
        return new LabelAccessible(static_cast<Label*>(object));
    }
    if (key == QLatin1String("Shape")) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
    }
    if (key == QLatin1String("Image")) {
        return new ImageAccessible(static_cast<Image*>(object));
    }
    return nullptr;
}

} // namespace

void InstallAccessibleInterfaces() {
    // Qt asks the factories with each class name of the object in turn, from
    // its own class upwards: the object is of the class its key names.
    // Every control asks for it; the factory goes in once.
    static const bool installed = [] {
        QAccessible::installFactory(&ControlInterface);
        return true;
    }();
    Q_UNUSED(installed)
}
