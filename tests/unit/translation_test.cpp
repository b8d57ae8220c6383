// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/language.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <algorithm>
#include <string>

namespace {

// The place markers of a text, %1 to %9, sorted.
std::string Markers(const QString& text) {
    static const QRegularExpression marker(QStringLiteral("%[1-9]"));
    QStringList markers;
    for (const QRegularExpressionMatch& match : marker.globalMatch(text)) {
        markers << match.captured();
    }
    std::sort(markers.begin(), markers.end());
    return markers.join(QLatin1Char(' ')).toStdString();
}

// The letters of a language's alphabet, by its usual script.
QChar::Script Script(const QString& language) {
    switch (QLocale(language).script()) {
    case QLocale::LatinScript:
        return QChar::Script_Latin;
    case QLocale::CyrillicScript:
        return QChar::Script_Cyrillic;
    case QLocale::GreekScript:
        return QChar::Script_Greek;
    default:
        return QChar::Script_Unknown;
    }
}

// The letters of `translation` outside the script of its language `own`:
// none, but for names the source spells in another script than its own
// (Pyrlax, a system message), which a translation may keep.
QString ForeignLetters(const QString& translation, const QString& source, QChar::Script own) {
    const QChar::Script sourceScript = Script(QLatin1String(SourceLanguage));
    QString foreign;
    for (const QChar c : translation) {
        if (c.isLetter() && c.script() != own &&
            (c.script() == sourceScript || !source.contains(c)) && !foreign.contains(c)) {
            foreign += c;
        }
    }
    return foreign;
}

QStringList TranslationFiles() {
    const QDir folder(QStringLiteral(PYRLAX_SOURCE_DIR "/translations"));
    QStringList files;
    for (const QString& name : folder.entryList({QStringLiteral("pyrlax_*.ts")}, QDir::Files)) {
        files << folder.filePath(name);
    }
    return files;
}

} // namespace

// Every message of every translations/pyrlax_*.ts has a finished translation
// that keeps the source's place markers and holds no letter foreign to its
// language (a source copied over, or a word left untranslated); each file
// names its language as its file name does, and Russian as the source.
TEST(TranslationTest, EveryMessageOfEveryLanguageIsFinished) {
    const QStringList files = TranslationFiles();
    ASSERT_FALSE(files.isEmpty());
    for (const QString& path : files) {
        SCOPED_TRACE(path.toStdString());
        const QString language = QFileInfo(path).completeBaseName().section(QLatin1Char('_'), 1);
        const QChar::Script own = Script(language);
        ASSERT_NE(own, QChar::Script_Unknown) << "a script this test does not know";
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        QString context;
        QString source;
        int messages = 0;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement) {
                continue;
            }
            if (xml.name() == QLatin1String("TS")) {
                EXPECT_EQ(xml.attributes().value(QLatin1String("language")).toString(), language);
                EXPECT_EQ(xml.attributes().value(QLatin1String("sourcelanguage")).toString(),
                          QLatin1String(SourceLanguage));
            } else if (xml.name() == QLatin1String("name")) {
                context = xml.readElementText();
            } else if (xml.name() == QLatin1String("source")) {
                source = xml.readElementText();
            } else if (xml.name() == QLatin1String("translation")) {
                ++messages;
                const QString type = xml.attributes().value(QLatin1String("type")).toString();
                const QString translation = xml.readElementText();
                SCOPED_TRACE((context + QStringLiteral(": ") + source).toStdString());
                EXPECT_TRUE(type.isEmpty()) << type.toStdString();
                EXPECT_FALSE(translation.trimmed().isEmpty());
                EXPECT_EQ(Markers(translation), Markers(source)) << translation.toStdString();
                EXPECT_EQ(ForeignLetters(translation, source, own).toStdString(), "")
                    << translation.toStdString();
            }
        }
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
        EXPECT_GT(messages, 0);
    }
}
