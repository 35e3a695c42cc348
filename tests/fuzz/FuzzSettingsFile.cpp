// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up reading from a damaged settings file: colours, channel texts, filter settings and
// estimation parameters, each falling back to its default where the file says nothing usable.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

#include "core/dsp/FilterSettingsStore.h"
#include "core/model/FilterSettings.h"
#include "core/model/TremvikState.h"
#include "core/picking/Estimation.h"
#include "core/startup/Startup.h"
#include "ui/shell/IniSettingsStore.h"

using namespace tremvik;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
    static QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("settings.ini"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(pData), static_cast<qint64>(nSize));
    }
    IniSettingsStore store(path);
    InstallSettingsStore(&store);
    TremvikState state;
    ReadStartupSettings(state);
    ReadFilterSettings();
    LoadEstimationParameters();
    InstallSettingsStore(nullptr);
    return 0;
}
