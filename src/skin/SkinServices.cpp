/*
 * Passes the skin module's requests on to the language, settings, host and resource code, and
 * holds the links to the main window. The links start empty, and calling an empty std::function
 * throws, so callers must test one first.
 */
#include "skin/SkinServices.h"

#include "language/Language.h"
#include "platform/Folders.h"
#include "platform/Host.h"
#include "platform/TextFile.h"
#include "settings/INI_Read_Write.h"

namespace SkinServices {

std::function<void(const QString&, int, int, QWidget*)> ShowNotice;
std::function<void(int)> SelectEditorLine;
std::function<void()> ChangeTitle;
std::function<void(bool)> LoadZoom;
std::function<void(bool)> SetChangeColorSelected;

QString Message(int number)
{
    return Language::Message(number);
}

QString Lng(const QString& key)
{
    return Language::Lng(key);
}

void ShowMissingResources()
{
    MessageRequest request;
    request.message = Message(45);
    request.icon = MessageRequest::Icon::Stop;
    Host::instance().message(request);
}

QList<int>& RunOnce()
{
    // A reference to the settings' own list, so a caller's change takes effect there.
    return INI_Read_Write::RunOnce;
}

bool NoticeSuppressed(int id)
{
    return INI_Read_Write::NoticeSuppressed(id);
}

QString TextzoneText()
{
    QString text;
    TextFile::ReadText(Folders::resources() + QStringLiteral("/textzone.xml"), text);
    return text;
}

} // namespace SkinServices
