// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QSocketNotifier;
class QTimer;

namespace tremvik {

// The viewer's own local server, <runtime folder>/MyTremvikClass-<process id>, reachable by
// the same user only. Every line of text a client sends is one message for the handler.
// Built on the socket calls themselves so that it keeps listening through a failed accept
// (no descriptors left), and bounded so that no client can exhaust it or keep others out: a
// few clients at a time, the one silent longest closed when another connects, idle or
// overlong clients dropped; only a line with text counts as a client speaking.
class CompanionServer : public QObject {
    Q_OBJECT
public:
    // A line longer than this is no message and is dropped.
    static constexpr qsizetype kMaxLineBytes = 256;

    struct Limits {
        int nMaxClients = 16;
        int nIdleMs = 10000;                // a client without a message this long is dropped
        qsizetype nMaxPendingBytes = 4096;  // so is one that sends this much without a line end
        int nAcceptRetryMs = 250;           // after a failed accept
        int nReportIntervalMs = 60000;      // at most one line on standard error per interval
    };

    using Handler = std::function<void(const std::string& line)>;
    CompanionServer(Handler handler, QObject* parent = nullptr);
    CompanionServer(Handler handler, Limits limits, QObject* parent = nullptr);
    ~CompanionServer() override;

    // Starts listening at the path; when that is not possible, says why on standard error
    // and returns false (the viewer runs on without the server).
    bool Listen(const QString& path);
    QString ServerPath() const;
    int ClientCount() const { return static_cast<int>(m_clients.size()); }

    // <runtime folder>/MyTremvikClass-<process id>; empty without a runtime folder.
    static QString DefaultPath();
    // Removes the sockets that viewers which are no longer running left in the folder.
    static void RemoveStaleSockets(const QString& folder);

private:
    struct Client {
        int fd = -1;
        QSocketNotifier* pNotifier = nullptr;
        QByteArray pending;
        QElapsedTimer sinceMessage;  // since it connected or last sent a line with text
    };

    void AcceptPending();
    void DropLongestIdle();
    void ReadFrom(Client* pClient);
    void Drop(Client* pClient);
    void DropIdleClients();
    void UpdateAccepting();
    void Report(const char* szWhat, int nError);
    void CloseAll();

    Handler m_handler;
    Limits m_limits;
    QString m_path;
    int m_listenFd = -1;
    unsigned long long m_nInode = 0;
    QSocketNotifier* m_pAcceptNotifier = nullptr;
    QTimer* m_pAcceptRetry = nullptr;
    QTimer* m_pIdleSweep = nullptr;
    QElapsedTimer m_sinceReport;
    std::vector<std::unique_ptr<Client>> m_clients;
};

}  // namespace tremvik
