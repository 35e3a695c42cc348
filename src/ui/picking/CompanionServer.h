#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <string>

class QLocalServer;
class QLocalSocket;

namespace tremvik {

// The viewer's own local server, <runtime folder>/MyTremvikClass-<process id>, reachable by
// the same user only. Every line of text a client sends is one message for the handler.
class CompanionServer : public QObject {
    Q_OBJECT
public:
    static constexpr qsizetype kMaxLineBytes = 256;

    using Handler = std::function<void(const std::string& line)>;
    CompanionServer(Handler handler, QObject* parent = nullptr);
    ~CompanionServer() override;

    // Starts listening at the path; false when that is not possible (nothing is reported).
    bool Listen(const QString& path);
    QString ServerPath() const;

    // <runtime folder>/MyTremvikClass-<process id>; empty without a runtime folder.
    static QString DefaultPath();

private:
    void OnConnection();
    void OnReadable(QLocalSocket* pSocket);

    Handler m_handler;
    QLocalServer* m_pServer = nullptr;
};

}  // namespace tremvik
