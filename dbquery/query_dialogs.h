#pragma once

// The three dialogs of the query: the data source (the driver manager's list and a connection
// string), the table with its columns, and the row condition.

#include <memory>
#include <string>
#include <vector>

#include "dbquery/odbc_source.h"
#include "platform/dialog.h"

namespace records {
class HostApplication;
}

namespace querin {

inline constexpr int kDataSourceTemplate = 1270;
inline constexpr int kSourceList = 1271;
inline constexpr int kConnectionEdit = 1272;
inline constexpr int kPasswordEdit = 1273;

inline constexpr int kTableTemplate = 1259;
inline constexpr int kTableCombo = 1011;
inline constexpr int kAvailableList = 1260;
inline constexpr int kChosenList = 1261;

inline constexpr int kRowsTemplate = 1262;
inline constexpr int kConditionEdit = 1263;
inline constexpr int kColumnNamesList = 1264;
inline constexpr int kFunctionsList = 1265;
inline constexpr int kRowsHelp = 1266;
inline constexpr int kDeleteButton = 1267;
inline constexpr int kRowsHelpContext = 42576;

// Connects on OK; a connection that fails is reported and the dialog stays. The password is
// added to the connection string for the driver alone and is kept nowhere.
class DataSourceDialog : public platform::Dialog {
public:
    DataSourceDialog();
    std::unique_ptr<OdbcConnection> connection;

protected:
    bool onInitDialog() override;
    void onOK() override;
    void onCommand(int id, platform::Notification code) override;

private:
    std::vector<DataSource> sources_;
};

// The table list and the columns of the chosen table; the chosen columns are indexes into
// columns, in the chosen list's order.
class CQueryTableDialog : public platform::Dialog {
public:
    CQueryTableDialog(OdbcConnection& connection, std::vector<TableName> tables);

    int chosenTable = 0;
    std::vector<ColumnInfo> columns; // of the chosen table
    std::vector<int> chosenColumns;
    const std::vector<TableName>& tables() const { return tables_; }

protected:
    bool onInitDialog() override;
    void onOK() override;
    void onHelp() override {} // its Help button does nothing
    void onCommand(int id, platform::Notification code) override;

private:
    void loadColumns(int table);
    void move(int from, int to, std::vector<int>& source, std::vector<int>& target);

    OdbcConnection& connection_;
    std::vector<TableName> tables_;
    std::vector<int> available_;
    std::vector<int> chosen_;
};

class CQueryRowsDialog : public platform::Dialog {
public:
    CQueryRowsDialog(records::HostApplication* application, std::string quote);

    std::string condition;                // Windows-1252
    std::vector<std::string> columnNames; // Windows-1252
    int captionFlag = 0;

protected:
    bool onInitDialog() override;
    void onOK() override;
    void onCancel() override;
    void onHelp() override;
    void onCommand(int id, platform::Notification code) override;
    void doDataExchange(platform::DataExchange& dx) override;

private:
    void insert(const std::string& text);
    void focusKeepingCaret();
    records::HostApplication* application_;
    std::string quote_;
};

} // namespace querin
