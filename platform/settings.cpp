#include "platform/settings.h"

#include <QSettings>
#include <QStandardPaths>
#include <QString>

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <system_error>
#include <vector>

#include "platform/plain_numbers.h"
#include "platform/text_encoding.h"

namespace platform {
namespace {

std::filesystem::path& configuredDirectory()
{
    static std::filesystem::path directory;
    return directory;
}

QString keyFor(std::string_view section, std::string_view key)
{
    return QString::fromStdString(foldSettingName(section) + "/" + foldSettingName(key));
}

// The files are also edited by hand, as win.ini always was, so they are read line by line here
// rather than through QSettings alone: names match whatever their case, and a value QSettings
// would misread is taken as written.

// One "key=value" line: its name as QSettings knows it ("Section/Key"), and the value as written.
struct IniEntry {
    QString name;
    std::string value;
};

std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// QSettings' escaping of names: "%XX" and "%UXXXX" are characters, a backslash is "/".
QString unescapedIniName(std::string_view text)
{
    const QString name = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    QString result;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (name[i] == u'\\') {
            result += u'/';
            continue;
        }
        if (name[i] == u'%') {
            const bool wide = i + 1 < name.size() && name[i + 1] == u'U';
            const qsizetype digits = wide ? 4 : 2;
            const qsizetype start = i + (wide ? 2 : 1);
            bool ok = false;
            const ushort code = start + digits <= name.size() ? name.mid(start, digits).toUShort(&ok, 16) : 0;
            if (ok) {
                result += QChar(code);
                i = start + digits - 1;
                continue;
            }
        }
        result += name[i];
    }
    return result;
}

std::vector<IniEntry> readIniEntries(const std::filesystem::path& file)
{
    std::vector<IniEntry> entries;
    std::ifstream in(file, std::ios::binary);
    QString section;
    std::string line;
    bool first = true;
    while (std::getline(in, line)) {
        std::string_view text = line;
        if (first && text.starts_with("\xEF\xBB\xBF"))
            text.remove_prefix(3);
        first = false;
        text = trimmed(text);
        if (text.starts_with('[')) {
            section = unescapedIniName(trimmed(text.substr(1, text.find(']') - 1)));
            continue;
        }
        const auto equals = text.find('=');
        if (text.empty() || text.front() == ';' || equals == std::string_view::npos)
            continue;
        const QString key = unescapedIniName(trimmed(text.substr(0, equals)));
        entries.push_back(
            {section.isEmpty() ? key : section + u'/' + key, std::string(trimmed(text.substr(equals + 1)))});
    }
    return entries;
}

bool namesSetting(const QString& name, std::string_view section, std::string_view key)
{
    const QByteArray utf8 = name.toUtf8();
    return foldSettingName(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size()))) ==
           foldSettingName(section) + "/" + foldSettingName(key);
}

std::vector<IniEntry> entriesFor(const std::vector<IniEntry>& entries, std::string_view section, std::string_view key)
{
    std::vector<IniEntry> found;
    for (const IniEntry& entry : entries)
        if (namesSetting(entry.name, section, key))
            found.push_back(entry);
    return found;
}

// QSettings never writes a value with "," or ";" unquoted: such a value was written by hand, and
// QSettings would read it as a list or cut it at the ";".
bool writtenByHand(std::string_view value)
{
    return !value.empty() && value.front() != '"' && value.find_first_of(",;") != std::string_view::npos;
}

QString textOf(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// QSettings rewrites the whole file from what it read, which would cut a hand-written ";" value
// or split one with commas; given as text, such values are written quoted instead. The setting
// being written or removed is left as the caller set it.
void syncKeepingHandWritten(QSettings& settings, const std::vector<IniEntry>& entries, std::string_view section,
                            std::string_view key)
{
    for (const IniEntry& entry : entries)
        if (writtenByHand(entry.value) && !namesSetting(entry.name, section, key) && settings.contains(entry.name))
            settings.setValue(entry.name, textOf(entry.value));
    settings.sync();
}

}  // namespace

struct Settings::Store {
    std::unique_ptr<QSettings> settings;
    // The file's lines as last read, kept while the file is unchanged: start-up reads hundreds
    // of settings from one file.
    std::vector<IniEntry> entries;
    std::filesystem::file_time_type written{};
    std::uintmax_t size = 0;
    bool read = false;

    const std::vector<IniEntry>& linesOf(const std::filesystem::path& file)
    {
        std::error_code error;
        const auto nowWritten = std::filesystem::last_write_time(file, error);
        const auto nowSize = error ? 0 : std::filesystem::file_size(file, error);
        if (!read || error || nowWritten != written || nowSize != size) {
            entries = readIniEntries(file);
            written = nowWritten;
            size = nowSize;
            read = !error;
        }
        return entries;
    }
};

Settings::Settings(std::string fileName) : fileName_(std::move(fileName)) {}

Settings::~Settings() = default;

void Settings::ensureOpen() const
{
    const auto wanted = settingsDirectory() / fileName_;
    if (store_ && file_ == wanted)
        return;
    store_.reset();
    std::error_code ignored;
    std::filesystem::create_directories(wanted.parent_path(), ignored);
    file_ = wanted;
    store_ = std::make_unique<Store>();
    store_->settings = std::make_unique<QSettings>(QString::fromStdString(file_.string()), QSettings::IniFormat);
}

std::optional<std::string> Settings::read(std::string_view section, std::string_view key) const
{
    ensureOpen();
    const std::vector<IniEntry> entries = entriesFor(store_->linesOf(file_), section, key);
    if (entries.empty())
        return std::nullopt;
    // The last line wins, as in QSettings.
    const IniEntry& entry = entries.back();
    QString text = textOf(entry.value);
    if (!writtenByHand(entry.value)) {
        const QVariant value = store_->settings->value(entry.name);
        if (value.typeId() == QMetaType::QString)
            text = value.toString();
    }
    const QByteArray utf8 = text.toUtf8();
    // Hand-edited files may hold characters Windows-1252 cannot; those count as absent.
    return utf8ToCp1252(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

std::string Settings::getString(std::string_view section, std::string_view key, std::string_view defaultValue) const
{
    auto value = read(section, key);
    return value ? *value : std::string(defaultValue);
}

int Settings::getInt(std::string_view section, std::string_view key, int defaultValue) const
{
    const auto value = read(section, key);
    if (!value)
        return defaultValue;
    const auto parsed = parseLeadingInt(*value);
    return parsed ? *parsed : defaultValue;
}

double Settings::getDouble(std::string_view section, std::string_view key, double defaultValue) const
{
    const auto value = read(section, key);
    if (!value)
        return defaultValue;
    const auto parsed = parseDouble(*value);
    return parsed ? *parsed : defaultValue;
}

std::string Settings::getString(const ProfileEntry& entry) const
{
    return getString(entry.section, entry.key, entry.defaultValue);
}

int Settings::getInt(const ProfileEntry& entry) const
{
    return getInt(entry.section, entry.key, parseLeadingInt(entry.defaultValue).value_or(0));
}

double Settings::getDouble(const ProfileEntry& entry) const
{
    return getDouble(entry.section, entry.key, parseDouble(entry.defaultValue).value_or(0.0));
}

void Settings::writeString(std::string_view section, std::string_view key, std::string_view value)
{
    ensureOpen();
    const std::vector<IniEntry> entries = store_->linesOf(file_);
    const std::vector<IniEntry> existing = entriesFor(entries, section, key);
    // A setting already in the file keeps its line, whatever the case of its name.
    const QString name = existing.empty() ? keyFor(section, key) : existing.back().name;
    for (const IniEntry& entry : existing)
        if (entry.name != name)
            store_->settings->remove(entry.name);
    store_->settings->setValue(name, QString::fromStdString(cp1252ToUtf8(value)));
    syncKeepingHandWritten(*store_->settings, entries, section, key);
}

void Settings::writeInt(std::string_view section, std::string_view key, int value)
{
    writeString(section, key, std::to_string(value));
}

void Settings::writeDouble(std::string_view section, std::string_view key, double value)
{
    writeString(section, key, formatShortest(value));
}

void Settings::remove(std::string_view section, std::string_view key)
{
    ensureOpen();
    const std::vector<IniEntry> entries = store_->linesOf(file_);
    for (const IniEntry& entry : entriesFor(entries, section, key))
        store_->settings->remove(entry.name);
    store_->settings->remove(keyFor(section, key));
    syncKeepingHandWritten(*store_->settings, entries, section, key);
}

Settings& profile()
{
    static Settings settings("Orvan.ini");
    return settings;
}

Settings& winIni()
{
    static Settings settings("win.ini");
    return settings;
}

void setSettingsDirectory(const std::filesystem::path& directory)
{
    configuredDirectory() = directory;
}

std::filesystem::path settingsDirectory()
{
    if (!configuredDirectory().empty())
        return configuredDirectory();
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return std::filesystem::path(config.toStdString()) / "Ornilux";
}

std::string foldSettingName(std::string_view name)
{
    std::string folded(name);
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

namespace profile_keys {
std::string graphicsProfileSection(int index) { return "Graphics" + std::string(1, static_cast<char>('A' + index)); }
std::string defaultGraphicsProfileUser(int index) { return "User #" + std::to_string(index + 1); }
}  // namespace profile_keys

}  // namespace platform
