#include "skin/LinkOpening.h"

#include "language/Language.h"
#include "platform/Host.h"

#include <QUrl>

namespace LinkOpening {

bool open(const QUrl& address, QWidget* parent)
{
    if (Host::instance().openUrl(address))
        return true;
    // An address of another kind (a script, a file) is never opened, by any program: there is
    // nothing to tell.
    if (!Host::isSafeUrl(address))
        return false;
    MessageRequest request;
    request.icon = MessageRequest::Icon::Caution;
    if (address.scheme().compare(QLatin1String("mailto"), Qt::CaseInsensitive) == 0)
        request.message = Language::Lng(QStringLiteral("NoMailProgram"))
                              .replace(QStringLiteral("%address"), address.path());
    else
        request.message = Language::Lng(QStringLiteral("NoBrowser"))
                              .replace(QStringLiteral("%url"), address.toDisplayString());
    request.parent = parent;
    Host::instance().message(request);
    return false;
}

} // namespace LinkOpening
