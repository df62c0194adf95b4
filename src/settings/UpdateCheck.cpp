/*
 * Fetches a short text file over https, compares the version in it with the running build and
 * offers the download. Module1::Check tests for a network, builds the address and fetches,
 * stopping quietly when one of these yields nothing; HandleReply then parses, compares and
 * decides, and needs no network itself. Offer asks the user and opens the address only if
 * MayOpenDownload accepts it. The outcome stays in INI_Read_Write's UpdateLater and
 * Latest_Version.
 */
#include "settings/UpdateCheck.h"

#include "language/Language.h"
#include "platform/BuildVersion.h"
#include "platform/Host.h"
#include "platform/Http.h"
#include "platform/Strings.h"
#include "settings/INI_Read_Write.h"
#include "skin/LinkOpening.h"
#include "skin/Module1.h"

#include <QNetworkInterface>
#include <QRegularExpression>

namespace {

bool anyNetworkInterfaceUp()
{
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& interface : interfaces) {
        const auto flags = interface.flags();
        // Loopback is up even on a computer without a connection, so counting it would make the
        // test pass everywhere.
        if (flags.testFlag(QNetworkInterface::IsUp) && flags.testFlag(QNetworkInterface::IsRunning) &&
            !flags.testFlag(QNetworkInterface::IsLoopBack))
            return true;
    }
    return false;
}

// Sets missing but does not clear it, so the caller starts each call with false.
double part(const QStringList& parts, int index, bool& missing)
{
    if (index >= parts.size()) {
        missing = true;
        return 0;
    }
    return Strings::Val(parts.at(index));
}

} // namespace

namespace UpdateCheck {

// VEXLOR_UPDATE_SERVER points the check at another server (a mirror, or a local test server).
QString Server = qEnvironmentVariableIsEmpty("VEXLOR_UPDATE_SERVER")
                     ? QString::fromLatin1(DefaultServer)
                     : qEnvironmentVariable("VEXLOR_UPDATE_SERVER");

std::function<bool()> NetworkAvailable = anyNetworkInterfaceUp;

QString VersionFilePath(int stage)
{
    return stage == 1 ? QStringLiteral("/Vexlor/version-alpha.txt") : QStringLiteral("/Vexlor/version.txt");
}

QUrl VersionFileUrl(const BuildVersion& version)
{
    QUrl url(Server);
    if (!url.isValid() || url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0 ||
        url.host().isEmpty())
        return QUrl();
    // Replaces any path Server carries: another server can be chosen, but not a folder on it.
    url.setPath(VersionFilePath(version.Stage));
    return url;
}

VersionFile VersionFile::Parse(const QString& reply)
{
    const QStringList fields = reply.split(QLatin1Char('*'));
    // Counts from 1: "A*B" gives Version "A" and DownloadUrl "B", and leaves the other three
    // empty.
    auto field = [&](int number) { return number <= fields.size() ? fields.at(number - 1) : QString(); };
    VersionFile file;
    file.Version = field(1);
    file.DownloadUrl = field(2);
    file.Notes = field(3);
    file.Languages = field(4);
    file.FrenchNotes = field(5);
    return file;
}

Comparison Compare(const QString& versionField, const BuildVersion& version)
{
    const QStringList parts = versionField.split(QLatin1Char('.'));
    const int own[4] = {version.Major, version.Minor, version.Bug, version.NonRelease};
    // A part is read only when the comparison reaches it.
    for (int i = 0; i < 4; ++i) {
        bool missing = false;
        const double theirs = part(parts, i, missing);
        if (missing)
            return Comparison::Incomplete;
        if (theirs != own[i])
            return theirs > own[i] ? Comparison::Newer : Comparison::NotNewer;
    }
    return Comparison::NotNewer;
}

bool MayOpenDownload(const QUrl& download)
{
    const QUrl server(Server);
    return download.isValid() &&
           download.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 &&
           !download.host().isEmpty() && download.host().compare(server.host(), Qt::CaseInsensitive) == 0;
}

MessageAnswer Offer(const VersionFile& file, const QString& notes, QWidget* parent)
{
    QString message = Language::Message(10);
    // Fills the first placeholder only; the 8 below is the length of "%version".
    const qsizetype at = message.indexOf(QLatin1String("%version"), 0, Qt::CaseInsensitive);
    if (at >= 0)
        message.replace(at, 8, file.Version);
    MessageRequest request;
    // The host has no question icon; the note icon stands in for it.
    request.icon = MessageRequest::Icon::Note;
    request.message = message;
    request.explanation = Module1::RC + notes;
    request.actionButton = Language::Lng(QStringLiteral("Download"));
    request.alternateButton = Language::Lng(QStringLiteral("Later"));
    request.parent = parent;
    const MessageAnswer answer = Host::instance().message(request);
    if (answer == MessageAnswer::Action) {
        // Blanks or a line end around the field must not become part of the address. A refused
        // address opens nothing, yet the answer returned is still Action.
        const QUrl download(file.DownloadUrl.trimmed());
        if (MayOpenDownload(download))
            LinkOpening::open(download, parent);
    } else if (answer == MessageAnswer::Alternate) {
        INI_Read_Write::UpdateLater = true;
    }
    return answer;
}

void HandleReply(const QString& reply, const BuildVersion& version)
{
    try {
        if (reply.isEmpty())
            return;
        const VersionFile file = VersionFile::Parse(reply);
        const QString notes = Module1::RC + file.Notes;
        const bool downgrade = notes.contains(QLatin1String("Downgrade"), Qt::CaseInsensitive);
        const Comparison comparison = Compare(file.Version, version);
        // Tested before the downgrade case: a version cut short is never offered and leaves both
        // flags as they were.
        if (comparison == Comparison::Incomplete)
            return;
        if (comparison != Comparison::Newer && !downgrade) {
            INI_Read_Write::UpdateLater = false;
            INI_Read_Write::Latest_Version = true;
            return;
        }
        Offer(file, notes);
    } catch (...) {
        // The check is a courtesy: whatever goes wrong, the user is not bothered with it.
    }
}

} // namespace UpdateCheck

namespace Module1 {

void Check()
{
    try {
        if (!UpdateCheck::NetworkAvailable || !UpdateCheck::NetworkAvailable())
            return;
        const BuildVersion version = BuildVersion::Current();
        const QUrl url = UpdateCheck::VersionFileUrl(version);
        if (!url.isValid())
            return;
        const Http::Reply reply = Http::getBlocking(url, UpdateCheck::TimeoutMs);
        // A failed fetch is handed on as empty text, which HandleReply ignores, so an error
        // answer's body is not parsed as a version.
        UpdateCheck::HandleReply(reply.ok ? reply.text : QString(), version);
    } catch (...) {
    }
}

} // namespace Module1
