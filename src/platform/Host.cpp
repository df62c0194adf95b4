#include "platform/Host.h"

#include "platform/QtHost.h"

#include <QUrl>

namespace {

Host*& installed()
{
    static Host* host = nullptr;
    return host;
}

} // namespace

void Host::alert(const QString& text, const QString& explanation)
{
    MessageRequest request;
    request.message = text;
    request.explanation = explanation;
    message(request);
}

bool Host::isSafeUrl(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
                             scheme == QLatin1String("mailto"));
}

Host& Host::instance()
{
    if (installed())
        return *installed();
    static QtHost qtHost;
    return qtHost;
}

void Host::install(Host* host)
{
    installed() = host;
}
