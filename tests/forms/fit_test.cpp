// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/language.h"
#include "controls/label.h"
#include "controls/memo.h"
#include "support/forms.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QHash>
#include <QPushButton>
#include <QTextBlock>
#include <QTextLayout>
#include <QXmlStreamReader>

namespace {

// The geometry each control of a window has in its layout: class TFormN's is
// assets/UnitN.ui.
QHash<QString, QRect> LayoutGeometry(const Form* form) {
    const QString unit = QString::fromLatin1(form->metaObject()->className()).mid(5);
    QFile file(QStringLiteral(PYRLAX_SOURCE_DIR "/assets/Unit%1.ui").arg(unit));
    QHash<QString, QRect> geometry;
    if (!file.open(QIODevice::ReadOnly)) {
        return geometry;
    }
    QXmlStreamReader xml(&file);
    QString widget;
    QRect rect;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        const auto name = xml.name();
        if (name == QLatin1String("widget")) {
            widget = xml.attributes().value(QLatin1String("name")).toString();
        } else if (name == QLatin1String("x")) {
            rect.moveLeft(xml.readElementText().toInt());
        } else if (name == QLatin1String("y")) {
            rect.moveTop(xml.readElementText().toInt());
        } else if (name == QLatin1String("width")) {
            rect.setWidth(xml.readElementText().toInt());
        } else if (name == QLatin1String("height")) {
            rect.setHeight(xml.readElementText().toInt());
            geometry.insert(widget, rect);
        }
    }
    return geometry;
}

} // namespace

// Every text of every window fits where the window puts it, in each of the
// program's languages: no caption clipped, no auto-size label grown past its window or
// over a control it did not already overlap in its layout, no word of the
// help broken, the introduction whole in its box and no heading wrapped.
class FitTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void textsFitTheirWindows_data();
    void textsFitTheirWindows();
};

void FitTest::cleanup() {
    CloseWindows();
    SetLanguage(QLatin1String(SourceLanguage));
}

void FitTest::textsFitTheirWindows_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<qsizetype>("window");
    const QStringList languages = ProgramLanguages();
    QVERIFY(languages.size() > 1);
    for (const QString& language : languages) {
        for (qsizetype window = 0; window < qsizetype(Forms().size()); ++window) {
            QTest::addRow("%s Form%d", qPrintable(language), int(window + 1)) << language << window;
        }
    }
}

void FitTest::textsFitTheirWindows() {
    QFETCH(QString, language);
    QFETCH(qsizetype, window);
    SetLanguage(language);
    OpenWindows();
    // The menu speaks the language: a translation's «Выход» is its own.
    QCOMPARE(Form1->Button3->text() == QStringLiteral("Выход"),
             language == QLatin1String(SourceLanguage));
    Form* form = AllWindows().at(window);
    form->Show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    const QHash<QString, QRect> layout = LayoutGeometry(form);
    QVERIFY(!layout.isEmpty());

    const QWidgetList controls =
        form->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* control : controls) {
        const QString name = control->objectName();
        if (!layout.contains(name)) {
            continue;
        }
        const auto where = [&](const QString& fault) {
            return qPrintable(QStringLiteral("%1 \"%2\" %3")
                                  .arg(name, control->property("caption").toString(), fault));
        };
        if (auto* label = qobject_cast<Label*>(control)) {
            const QSize needed = label->sizeHint();
            QVERIFY2(needed.width() <= label->width() && needed.height() <= label->height(),
                     where(QStringLiteral("is clipped")));
            QVERIFY2(form->rect().contains(label->geometry()),
                     where(QStringLiteral("reaches past the window")));
            for (QWidget* other : controls) {
                if (other != label && layout.contains(other->objectName()) &&
                    !layout[name].intersects(layout[other->objectName()])) {
                    QVERIFY2(!label->geometry().intersects(other->geometry()),
                             where(QStringLiteral("covers ") + other->objectName()));
                }
            }
        } else if (auto* button = qobject_cast<QPushButton*>(control)) {
            QVERIFY2(QFontMetrics(button->font()).horizontalAdvance(button->text()) <=
                         ButtonTextRoom(button).width(),
                     qPrintable(QStringLiteral("%1 \"%2\" is clipped").arg(name, button->text())));
        } else if (auto* memo = qobject_cast<Memo*>(control)) {
            // The pane lays out only what it shows; asking for a block's
            // extent lays it out.
            const QTextDocument* text = memo->document();
            qreal height = 2 * text->documentMargin();
            for (QTextBlock block = text->firstBlock(); block.isValid(); block = block.next()) {
                height += text->documentLayout()->blockBoundingRect(block).height();
                // A line the box wraps ends at a space or a dash, never inside
                // a word too long for the box.
                const QTextLayout* lines = block.layout();
                for (int line = 0; line + 1 < lines->lineCount(); ++line) {
                    const QTextLine wrapped = lines->lineAt(line);
                    const QChar last =
                        block.text().at(wrapped.textStart() + wrapped.textLength() - 1);
                    QVERIFY2(
                        last.isSpace() || last.category() == QChar::Punctuation_Dash,
                        qPrintable(
                            QStringLiteral("%1 breaks a word in \"%2\"").arg(name, block.text())));
                }
            }
            QVERIFY2(text->firstBlock().layout()->lineCount() == 1,
                     qPrintable(name + QStringLiteral(" wraps its heading")));
            if (memo->scrollBars() == Memo::NoScrollBars) {
                QVERIFY2(height <= memo->viewport()->height(),
                         qPrintable(QStringLiteral("%1: text %2 px high in a box of %3 px")
                                        .arg(name)
                                        .arg(height)
                                        .arg(memo->viewport()->height())));
            }
        }
    }
}

PYRLAX_TEST_MAIN(FitTest)
#include "fit_test.moc"
