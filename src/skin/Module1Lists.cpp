#include "skin/Module1.h"

#include "platform/Folders.h"
#include "platform/Host.h"
#include "platform/Strings.h"
#include "platform/TextFile.h"
#include "platform/XmlNode.h"
#include "skin/SkinServices.h"

#include <QDir>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <algorithm>

namespace Module1 {

namespace {

void sortCaseBlind(QStringList& list)
{
    std::stable_sort(list.begin(), list.end(),
                     [](const QString& a, const QString& b) { return Strings::CompareCI(a, b) < 0; });
}

// The DJ application writes names with underscores; three name parts read better with a blank.
QString actionName(QString name)
{
    for (const char* part : {"effect_", "get_", "sampler_"}) {
        const QString from = QString::fromLatin1(part);
        const int at = name.indexOf(from, 0, Qt::CaseInsensitive);
        if (at >= 0)
            name.replace(at + from.size() - 1, 1, QLatin1Char(' '));
    }
    return name;
}

QString actionListSource()
{
    const QString personal = Folders::documents() + QStringLiteral("/VirtualDJ/Languages/English.xml");
    if (QFileInfo(personal).isFile())
        return personal;
    return Folders::resources() + QStringLiteral("/Text/Actions v7.xml");
}

// Moves the reader to the next child element of the current element; false at its end.
bool nextChildElement(QXmlStreamReader& xml)
{
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement)
            return true;
        if (token == QXmlStreamReader::EndElement)
            return false;
    }
    return false;
}

// Appends one entry per element of the first "Actions" element below the root. Comments and
// other nodes between them are no actions; an element without text has an empty description.
void readActions(const XmlNode& root, QStringList& list)
{
    for (const XmlNode* child : root.elements()) {
        if (child->name().compare(QLatin1String("Actions"), Qt::CaseInsensitive) != 0)
            continue;
        for (const XmlNode* action : child->elements())
            list.append(actionName(action->name()) + QStringLiteral("*|*") + action->innerText());
        return;
    }
}

} // namespace

void Read_Actions()
{
    Action_list.clear();
    const QString path = actionListSource();
    QString text;
    if (!QFileInfo(path).isFile() || !TextFile::ReadText(path, text)) {
        SkinServices::ShowMissingResources();
        return;
    }
    // Descriptions often hold a loose " & "; repair it so the list still parses.
    text.replace(QStringLiteral(" & "), QStringLiteral(" &amp; "));
    // The whole text must be well formed, what follows the list included; the actions read
    // before a fault are kept.
    XmlNode::ParseError error;
    if (const std::unique_ptr<XmlNode> root = XmlNode::parseUpToError(text, &error))
        readActions(*root, Action_list);
    if (error.isError()) {
        MessageRequest request;
        request.message =
            QStringLiteral("The action list could not be read:\n") + QDir::toNativeSeparators(path);
        request.explanation =
            QStringLiteral("%1 (line %2, column %3)").arg(error.message).arg(error.line).arg(error.column);
        request.icon = MessageRequest::Icon::Caution;
        Host::instance().message(request);
    }
    // Kept whatever the file held, so the value lists always offer them.
    Action_list.append(QStringLiteral("deck"));
    Action_list.append(QStringLiteral("temporary"));
    Action_list.append(QStringLiteral("reset"));
    sortCaseBlind(Action_list);
}

void Read_Textzone()
{
    QXmlStreamReader xml(SkinServices::TextzoneText());
    if (!nextChildElement(xml) || !nextChildElement(xml))
        return;
    const QString help = xml.readElementText(QXmlStreamReader::SkipChildElements);
    if (xml.hasError() || help.isEmpty())
        return;
    TextzoneHelp = help;
    if (!nextChildElement(xml))
        return;
    const QString keywords = xml.readElementText(QXmlStreamReader::SkipChildElements);
    if (xml.hasError() || keywords.isEmpty())
        return;
    QStringList list = TextFile::SplitLines(keywords);
    sortCaseBlind(list);
    Textzone_list = list;
}

} // namespace Module1
