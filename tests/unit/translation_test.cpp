// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QFile>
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

} // namespace

// Every message of translations/pyrlax_en.ts has a finished English
// translation that keeps the Russian source's place markers and holds no
// Cyrillic letter (a source copied over, or a word left untranslated).
TEST(TranslationTest, EveryMessageHasAFinishedEnglishTranslation) {
    QFile file(QStringLiteral(PYRLAX_SOURCE_DIR "/translations/pyrlax_en.ts"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04ff}]"));
    QString context;
    QString source;
    int messages = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        if (xml.name() == QLatin1String("name")) {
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
            EXPECT_FALSE(translation.contains(cyrillic)) << translation.toStdString();
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_GT(messages, 0);
}
