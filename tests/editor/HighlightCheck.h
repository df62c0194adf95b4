#pragma once

#include "editor/HighlightDefinition.h"
#include "editor/TextPlaceholder.h"
#include "editor/TextSegment.h"
#include "support/QtPrinters.h"
#include "support/TestFolders.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <string>

// Segments as text: type(offset,length) and the text colour's hex digits when not black,
// "b" for bold, "i" for italic and "u" for underline.
inline std::string describeSegments(const SegmentList& segments)
{
    QStringList parts;
    for (const auto& s : segments) {
        QString part = QStringLiteral("%1(%2,%3)").arg(s->Type).arg(s->Offset()).arg(s->Length());
        const unsigned rgb = s->TextColor.rgb() & 0xFFFFFFu;
        if (rgb != 0)
            part += QStringLiteral("#%1").arg(rgb, 0, 16).toUpper();
        if (s->Bold)
            part += QLatin1Char('b');
        if (s->Italic)
            part += QLatin1Char('i');
        if (s->Underline)
            part += QLatin1Char('u');
        parts << part;
    }
    return parts.join(QLatin1Char(' ')).toStdString();
}

// The shipped syntax definition of skin XML, from the source tree's resources.
inline std::shared_ptr<HighlightDefinition> shippedDefinition()
{
    auto definition = std::make_shared<HighlightDefinition>();
    if (!definition->LoadFromXmlFile(
            TestFolders::sourceFile(QStringLiteral("resources/Text/XmlHighlight.xml"))))
        return nullptr;
    return definition;
}

// A definition read from the body of a "highlightDefinition" element.
inline std::unique_ptr<HighlightDefinition> definitionFrom(const QString& body)
{
    auto definition = std::make_unique<HighlightDefinition>();
    if (!definition->LoadFromXml(QStringLiteral("<highlightDefinition version=\"1.2\">") + body +
                                 QStringLiteral("</highlightDefinition>")))
        return nullptr;
    return definition;
}
