// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/IniSettingsStore.h"

#include <QByteArray>
#include <QFile>
#include <QFileDevice>
#include <QIODevice>
#include <QLockFile>
#include <QSettings>
#include <QStandardPaths>

#include <cstdio>

#include "core/formats/RegularFile.h"

namespace tremvik {

namespace {

constexpr char kDwordPrefix[] = "dword:";

// Keys inside QSettings: the key path with '/' for '\', then '/' and the value name.
QString SettingsKey(std::string_view key, std::string_view name) {
    QString k = QString::fromLatin1(key.data(), static_cast<qsizetype>(key.size()));
    k.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return k + QLatin1Char('/') +
           QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

QByteArray EscapeText(const QByteArray& bytes) {
    QByteArray out = "\"";
    for (char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x7F && c != '"' && c != '\\') {
            out += c;
        } else {
            char szHex[8];
            std::snprintf(szHex, sizeof szHex, "\\x%02x", u);
            out += szHex;
        }
    }
    out += '"';
    return out;
}

bool UnescapeText(const QByteArray& quoted, QByteArray& out) {
    if (quoted.size() < 2 || !quoted.startsWith('"') || !quoted.endsWith('"'))
        return false;
    out.clear();
    for (qsizetype i = 1; i + 1 < quoted.size(); ++i) {
        const char c = quoted[i];
        if (c != '\\') {
            out += c;
            continue;
        }
        if (i + 4 > quoted.size() - 1 || quoted[i + 1] != 'x')
            return false;
        bool bOk = false;
        const int v = quoted.mid(i + 2, 2).toInt(&bOk, 16);
        if (!bOk)
            return false;
        out += static_cast<char>(v);
        i += 3;
    }
    return true;
}

bool ReadIni(QIODevice& device, QSettings::SettingsMap& map) {
    QString section;
    while (!device.atEnd()) {
        const QByteArray line = device.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#'))
            continue;
        if (line.startsWith('[') && line.endsWith(']')) {
            section = QString::fromLatin1(line.mid(1, line.size() - 2));
            section.replace(QLatin1Char('\\'), QLatin1Char('/'));
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        if (eq <= 0 || section.isEmpty())
            continue;  // a line we do not understand is skipped, not fatal
        const QString name = QString::fromLatin1(line.left(eq).trimmed());
        const QByteArray value = line.mid(eq + 1).trimmed();
        const QString key = section + QLatin1Char('/') + name;
        if (value.startsWith(kDwordPrefix)) {
            bool bOk = false;
            const uint n = value.mid(sizeof kDwordPrefix - 1).toUInt(&bOk, 16);
            if (bOk)
                map.insert(key, QVariant::fromValue<quint32>(n));
        } else {
            QByteArray text;
            if (UnescapeText(value, text))
                map.insert(key, text);
        }
    }
    return true;
}

bool WriteIni(QIODevice& device, const QSettings::SettingsMap& map) {
    QString section;
    QByteArray out;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        const qsizetype slash = it.key().lastIndexOf(QLatin1Char('/'));
        if (slash <= 0)
            continue;
        const QString keySection = it.key().left(slash);
        if (keySection != section) {
            section = keySection;
            QString shown = section;
            shown.replace(QLatin1Char('/'), QLatin1Char('\\'));
            if (!out.isEmpty())
                out += '\n';
            out += '[' + shown.toLatin1() + "]\n";
        }
        out += it.key().mid(slash + 1).toLatin1() + '=';
        const QVariant& v = it.value();
        if (v.typeId() == QMetaType::QByteArray) {
            out += EscapeText(v.toByteArray());
        } else {
            char szNumber[16];
            std::snprintf(szNumber, sizeof szNumber, "%08x", v.toUInt());
            out += kDwordPrefix;
            out += szNumber;
        }
        out += '\n';
    }
    if (device.write(out) != out.size())
        return false;
    // The save file takes a small write into its buffer and would still put the new file in
    // place when the buffer cannot reach the disk (a full disk, a size limit): flush here so
    // that such a failure keeps the old file.
    auto* file = qobject_cast<QFileDevice*>(&device);
    return file == nullptr || file->flush();
}

QSettings::Format TremvikIniFormat() {
    static const QSettings::Format format =
        QSettings::registerFormat(QStringLiteral("ini"), &ReadIni, &WriteIni, Qt::CaseSensitive);
    return format;
}

// A pipe or device at the path would block the read inside QSettings: only a regular file (or
// none yet) is a settings file.
bool IsUsableSettingsPath(const QString& path, bool& bExists) {
    return IsRegularOrAbsent(QFile::encodeName(path).toStdString(), bExists);
}

// QSettings waits for its lock until the lock is stale (half a minute) when another viewer
// holds it; a write waits a short while instead and then fails, as on a full disk.
bool LockFreeWithin(const QString& path, int nMilliseconds) {
    QLockFile probe(path + QStringLiteral(".lock"));
    if (probe.tryLock(nMilliseconds)) {
        probe.unlock();
        return true;
    }
    // No folder yet, say: then nobody holds the lock, and QSettings makes the folders.
    return probe.error() != QLockFile::LockFailedError;
}

template <class Write>
bool WriteSetting(const QString& path, Write&& write) {
    bool bExists = false;
    if (!IsUsableSettingsPath(path, bExists))
        return false;
    if (!LockFreeWithin(path, IniSettingsStore::kLockWaitMs))
        return false;
    QSettings settings(path, TremvikIniFormat());
    write(settings);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

}  // namespace

IniSettingsStore::IniSettingsStore(QString path) : m_path(std::move(path)) {}

QString IniSettingsStore::SettingsFilePath() {
    const QString fromEnvironment = qEnvironmentVariable("TREMVIK_SETTINGS");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/tremvik/settings.ini");
}

QString IniSettingsStore::Path() const {
    return m_path.isEmpty() ? SettingsFilePath() : m_path;
}

std::optional<std::vector<std::uint8_t>> IniSettingsStore::Query(std::string_view key,
                                                                 std::string_view name) {
    const QString path = Path();
    bool bExists = false;
    if (!IsUsableSettingsPath(path, bExists) || !bExists)
        return std::nullopt;
    QSettings settings(path, TremvikIniFormat());
    const QVariant v = settings.value(SettingsKey(key, name));
    if (!v.isValid() || settings.status() != QSettings::NoError)
        return std::nullopt;
    std::vector<std::uint8_t> bytes;
    if (v.typeId() == QMetaType::QByteArray) {
        const QByteArray text = v.toByteArray();
        bytes.assign(text.begin(), text.end());
        bytes.push_back(0);
    } else {
        const std::uint32_t n = v.toUInt();
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(n >> (8 * i)));
    }
    return bytes;
}

bool IniSettingsStore::SetNumber(std::string_view key, std::string_view name, std::uint32_t value) {
    return WriteSetting(Path(), [&](QSettings& settings) {
        settings.setValue(SettingsKey(key, name), QVariant::fromValue<quint32>(value));
    });
}

bool IniSettingsStore::SetText(std::string_view key, std::string_view name, std::string_view text) {
    return WriteSetting(Path(), [&](QSettings& settings) {
        settings.setValue(SettingsKey(key, name),
                          QByteArray(text.data(), static_cast<qsizetype>(text.size())));
    });
}

}  // namespace tremvik
