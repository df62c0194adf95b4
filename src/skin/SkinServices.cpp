#include "skin/SkinServices.h"

#include "platform/Folders.h"
#include "skin/SkinFiles.h"

namespace SkinServices {

std::function<void(const QString&, int, int, QWidget*)> ShowNotice;
std::function<void(int)> SelectEditorLine;
std::function<void()> ChangeTitle;
std::function<void(bool)> LoadZoom;
std::function<void(bool)> SetChangeColorSelected;

QString Message(int number)
{
    switch (number) {
    case 45:
        return QStringLiteral("Some Resource files are missing.\nPlease re-install the software.");
    case 47:
        return QStringLiteral("Verification done. No errors.");
    default:
        return QString();
    }
}

QString Lng(const QString& key)
{
    return key;
}

QList<int>& RunOnce()
{
    static QList<int> list{0};
    return list;
}

QString TextzoneText()
{
    QString text;
    SkinFiles::ReadText(Folders::resources() + QStringLiteral("/textzone.xml"), text);
    return text;
}

} // namespace SkinServices
