#pragma once

// What the Commentator's tests share: an analysis record, an application whose profile is a
// map, and the sentences of HOLTRIM in the notation the paragraphs are written in.

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "platform/message_format.h"
#include "records/analysis_record.h"
#include "records/host_interfaces.h"

namespace commentary_test {

class TestRecord : public records::CProcDoc {
public:
    explicit TestRecord(int code, std::string variable = "extra")
    {
        procCode = code;
        variableTable[0].expression = std::move(variable);
    }
    void UpdateAllViews(records::PaneView*, std::int32_t, void*) override {}
};

class FakeApplication : public records::HostApplication {
public:
    void setHelpContext(int context) override { help = context; }
    int helpContext() const override { return help; }
    int getProfileInt(std::string_view section, std::string_view key, int defaultValue) const override;
    std::string getProfileString(std::string_view section, std::string_view key,
                                 std::string_view defaultValue) const override;
    void writeProfileInt(std::string_view section, std::string_view key, int value) override;
    void writeProfileString(std::string_view section, std::string_view key, std::string_view value) override;

    int help = -1;
    std::map<std::string, std::string> profile;  // "section/key" -> value
};

// Sentence id of HOLTRIM, unchanged or filled.
std::string S(int id);
std::string S(int id, const std::vector<platform::MessageArg>& args);
// A paragraph from its pieces; "/" stands for the two blanks between sentences.
std::string paragraph(std::initializer_list<std::string> pieces);

// Starts the library afresh before each test, and again after it, so that no test leaves it
// holding objects that are gone.
class CommentaryTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

}  // namespace commentary_test
