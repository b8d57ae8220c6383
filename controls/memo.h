// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPlainTextEdit>
#include <QStringList>

// A read-only multi-line text box. The text can be selected with the mouse
// and the keyboard, copied and scrolled, but typing, pasting, cutting and
// dropping change nothing. Lines wrap at the box's width. The text is given
// as a list of lines, or as a list of paragraphs with one empty line between
// two, each of which may hold line breaks of its own (a translation gives a
// paragraph as one line, which the box wraps); the background and text
// colours and the font's pixel height are properties like a label's.
class Memo : public QPlainTextEdit {
    Q_OBJECT
    Q_PROPERTY(QStringList lines READ lines WRITE setLines)
    Q_PROPERTY(QStringList paragraphs READ paragraphs WRITE setParagraphs)
    Q_PROPERTY(ScrollBars scrollBars READ scrollBars WRITE setScrollBars)
    Q_PROPERTY(QColor color READ color WRITE setColor)
    Q_PROPERTY(QColor fontColor READ fontColor WRITE setFontColor)
    Q_PROPERTY(int fontPixelSize READ fontPixelSize WRITE setFontPixelSize)

public:
    // With a vertical bar the bar is always there, inactive while the whole
    // text fits; wrapped lines never need a horizontal one.
    enum ScrollBars { NoScrollBars, VerticalScrollBar };
    Q_ENUM(ScrollBars)

    explicit Memo(QWidget* parent = nullptr);

    QStringList lines() const;
    void setLines(const QStringList& lines);
    QStringList paragraphs() const;
    void setParagraphs(const QStringList& paragraphs);
    ScrollBars scrollBars() const { return bars; }
    void setScrollBars(ScrollBars scrollBars);
    QColor color() const { return background; }
    void setColor(const QColor& colour);
    QColor fontColor() const { return foreground; }
    void setFontColor(const QColor& colour);
    int fontPixelSize() const;
    void setFontPixelSize(int pixels);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    void applyColours();

    ScrollBars bars = NoScrollBars;
    QColor background;
    QColor foreground;
};
