// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/picking/CompanionServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "ui/picking/QtCompanionLink.h"

namespace tremvik {

namespace {

const QString kNamePrefix = QStringLiteral("MyTremvikClass-");
// Connections taken per turn of the event loop, so that a flood of them cannot hold it.
constexpr int kAcceptsPerTurn = 64;

bool Fits(const QByteArray& path) {
    return !path.isEmpty() && static_cast<std::size_t>(path.size()) < sizeof sockaddr_un::sun_path;
}

sockaddr_un AddressOf(const QByteArray& path) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    return addr;
}

// Where the socket is bound before it is moved over its name: beside it, and no longer than
// the name itself where that is near the limit of a socket's address.
QByteArray TemporaryNameFor(const QByteArray& target) {
    const QByteArray beside = target + ".new";
    if (Fits(beside))
        return beside;
    const qsizetype nSlash = target.lastIndexOf('/');
    return target.left(nSlash + 1) + ".tvk-" +
           QByteArray::number(QCoreApplication::applicationPid());
}

void SayCannotListen(const QString& path, const std::string& why) {
    std::fprintf(stderr, "Companion link: cannot listen at \"%s\": %s\n",
                 QFile::encodeName(path).constData(), why.c_str());
}

}  // namespace

CompanionServer::CompanionServer(Handler handler, QObject* parent)
    : CompanionServer(std::move(handler), Limits{}, parent) {}

CompanionServer::CompanionServer(Handler handler, Limits limits, QObject* parent)
    : QObject(parent), m_handler(std::move(handler)), m_limits(limits) {
    m_pAcceptRetry = new QTimer(this);
    m_pAcceptRetry->setSingleShot(true);
    connect(m_pAcceptRetry, &QTimer::timeout, this, [this] {
        UpdateAccepting();
        AcceptPending();
    });
    m_pIdleSweep = new QTimer(this);
    m_pIdleSweep->setInterval(std::clamp(m_limits.nIdleMs / 4, 10, 1000));
    connect(m_pIdleSweep, &QTimer::timeout, this, [this] { DropIdleClients(); });
}

CompanionServer::~CompanionServer() {
    CloseAll();
}

void CompanionServer::CloseAll() {
    while (!m_clients.empty()) Drop(m_clients.back().get());
    delete m_pAcceptNotifier;
    m_pAcceptNotifier = nullptr;
    if (m_listenFd >= 0) {
        ::close(m_listenFd);
        m_listenFd = -1;
        // Only our own socket: another process may have taken the name since.
        const QByteArray path = QFile::encodeName(m_path);
        struct stat st {};
        if (::lstat(path.constData(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_ino == m_nInode)
            ::unlink(path.constData());
    }
}

QString CompanionServer::DefaultPath() {
    return QtCompanionLink::RuntimePath(kNamePrefix +
                                        QString::number(QCoreApplication::applicationPid()));
}

void CompanionServer::RemoveStaleSockets(const QString& folder) {
    if (folder.isEmpty())
        return;
    const QDir dir(folder);
    const QStringList names =
        dir.entryList({kNamePrefix + QLatin1Char('*')}, QDir::System | QDir::Hidden);
    for (const QString& name : names) {
        bool bNumber = false;
        const qint64 nPid = name.mid(kNamePrefix.size()).toLongLong(&bNumber);
        if (!bNumber || nPid <= 0 || nPid == QCoreApplication::applicationPid())
            continue;
        const QByteArray path = QFile::encodeName(dir.filePath(name));
        struct stat st {};
        if (::lstat(path.constData(), &st) != 0 || !S_ISSOCK(st.st_mode) || st.st_uid != ::getuid())
            continue;
        // The viewer of that id is gone: nobody will ever answer there.
        if (::kill(static_cast<pid_t>(nPid), 0) != 0 && errno == ESRCH)
            ::unlink(path.constData());
    }
}

bool CompanionServer::Listen(const QString& path) {
    CloseAll();
    if (path.isEmpty())
        return false;  // no runtime folder, which Qt has already said
    const QByteArray target = QFile::encodeName(path);
    if (!Fits(target)) {
        SayCannotListen(path, "the path is longer than " +
                                  std::to_string(sizeof sockaddr_un::sun_path - 1) + " bytes");
        return false;
    }
    // Bound under a temporary name, made user-only, then moved over the name: the socket is
    // never reachable with wider rights, and a stale file of the same name (ours, by the
    // process id in it) is replaced in one step.
    const QByteArray temporary = TemporaryNameFor(target);
    const sockaddr_un addr = AddressOf(temporary);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        SayCannotListen(path, std::strerror(errno));
        return false;
    }
    ::unlink(temporary.constData());
    struct stat st {};
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0 ||
        ::chmod(temporary.constData(), S_IRUSR | S_IWUSR) != 0 || ::listen(fd, SOMAXCONN) != 0 ||
        ::rename(temporary.constData(), target.constData()) != 0 ||
        ::lstat(target.constData(), &st) != 0) {
        SayCannotListen(path, std::strerror(errno));
        ::close(fd);
        ::unlink(temporary.constData());
        return false;
    }
    m_listenFd = fd;
    m_nInode = st.st_ino;
    m_path = path;
    m_pAcceptNotifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(m_pAcceptNotifier, &QSocketNotifier::activated, this, [this] { AcceptPending(); });
    m_pIdleSweep->start();
    return true;
}

QString CompanionServer::ServerPath() const {
    return m_listenFd >= 0 ? m_path : QString();
}

void CompanionServer::UpdateAccepting() {
    // Also when every place is taken: a client that waits takes the place of the one idle
    // longest.
    if (m_pAcceptNotifier)
        m_pAcceptNotifier->setEnabled(!m_pAcceptRetry->isActive());
}

void CompanionServer::AcceptPending() {
    const QPointer<CompanionServer> guard(this);
    for (int nTaken = 0; nTaken < kAcceptsPerTurn && m_listenFd >= 0 && !m_pAcceptRetry->isActive();
         ++nTaken) {
        const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            const int nError = errno;
            if (nError == EINTR || nError == ECONNABORTED)
                continue;
            if (nError == EAGAIN || nError == EWOULDBLOCK)
                break;
            // Out of descriptors or memory: the socket stays and listens; accepting resumes
            // shortly, and the waiting clients stay in the backlog meanwhile.
            Report("accept", nError);
            m_pAcceptRetry->start(m_limits.nAcceptRetryMs);
            break;
        }
        if (ClientCount() >= m_limits.nMaxClients)
            DropLongestIdle();
        auto pClient = std::make_unique<Client>();
        pClient->fd = fd;
        pClient->sinceMessage.start();
        Client* p = pClient.get();
        pClient->pNotifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        connect(pClient->pNotifier, &QSocketNotifier::activated, this, [this, p] { ReadFrom(p); });
        m_clients.push_back(std::move(pClient));
        // What it sent before it was let in is handled now, before a later one can close it.
        ReadFrom(p);
        if (!guard)
            return;
    }
    UpdateAccepting();
}

void CompanionServer::DropLongestIdle() {
    const auto it =
        std::max_element(m_clients.begin(), m_clients.end(), [](const auto& a, const auto& b) {
            return a->sinceMessage.elapsed() < b->sinceMessage.elapsed();
        });
    if (it != m_clients.end())
        Drop(it->get());
}

void CompanionServer::ReadFrom(Client* pClient) {
    char buffer[4096];
    bool bEnded = false;
    for (;;) {
        const ssize_t n = ::read(pClient->fd, buffer, sizeof buffer);
        if (n > 0) {
            pClient->pending.append(buffer, static_cast<qsizetype>(n));
            if (pClient->pending.size() > m_limits.nMaxPendingBytes + qsizetype(sizeof buffer))
                break;  // the lines so far are handled below; the rest waits for the next call
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        bEnded = true;  // end of stream, or the client is gone
        break;
    }

    std::vector<std::string> lines;
    qsizetype nFrom = 0;
    for (qsizetype nEnd; (nEnd = pClient->pending.indexOf('\n', nFrom)) >= 0; nFrom = nEnd + 1) {
        const QByteArray line = pClient->pending.mid(nFrom, nEnd - nFrom).trimmed();
        if (!line.isEmpty() && line.size() <= kMaxLineBytes)
            lines.push_back(line.toStdString());
    }
    // Blank lines do not keep a client: only messages do.
    if (!lines.empty())
        pClient->sinceMessage.restart();
    pClient->pending.remove(0, nFrom);
    // A client that sends no line end within the limit is not a companion.
    bool bDrop = pClient->pending.size() > m_limits.nMaxPendingBytes;
    if (bEnded && !bDrop) {
        // A last line without its line end still counts.
        const QByteArray rest = pClient->pending.trimmed();
        if (!rest.isEmpty() && rest.size() <= kMaxLineBytes)
            lines.push_back(rest.toStdString());
    }
    if (bEnded || bDrop)
        Drop(pClient);

    // A message may close the window and with it this server.
    const QPointer<CompanionServer> guard(this);
    for (const std::string& line : lines) {
        m_handler(line);
        if (!guard)
            return;
    }
}

void CompanionServer::Drop(Client* pClient) {
    const auto it = std::find_if(m_clients.begin(), m_clients.end(),
                                 [pClient](const auto& p) { return p.get() == pClient; });
    if (it == m_clients.end())
        return;
    // Deleted later: the notifier may be the one whose signal is being handled.
    pClient->pNotifier->setEnabled(false);
    pClient->pNotifier->deleteLater();
    ::close(pClient->fd);
    m_clients.erase(it);
}

void CompanionServer::DropIdleClients() {
    std::vector<Client*> idle;
    for (const auto& p : m_clients)
        if (p->sinceMessage.hasExpired(m_limits.nIdleMs))
            idle.push_back(p.get());
    for (Client* p : idle) Drop(p);
}

void CompanionServer::Report(const char* szWhat, int nError) {
    if (m_sinceReport.isValid() && !m_sinceReport.hasExpired(m_limits.nReportIntervalMs))
        return;
    m_sinceReport.start();
    std::fprintf(stderr, "Companion link: %s failed: %s\n", szWhat, std::strerror(nError));
}

}  // namespace tremvik
