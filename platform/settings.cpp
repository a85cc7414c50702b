#include "platform/settings.h"

#include <QSettings>
#include <QStandardPaths>
#include <QString>

#include <charconv>
#include <cstdlib>
#include <memory>
#include <system_error>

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

}  // namespace

struct Settings::Store {
    std::unique_ptr<QSettings> settings;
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
    const QVariant value = store_->settings->value(keyFor(section, key));
    if (!value.isValid())
        return std::nullopt;
    const QByteArray utf8 = value.toString().toUtf8();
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
    store_->settings->setValue(keyFor(section, key), QString::fromStdString(cp1252ToUtf8(value)));
    store_->settings->sync();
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
    store_->settings->remove(keyFor(section, key));
    store_->settings->sync();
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
