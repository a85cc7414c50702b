#pragma once

// A spreadsheet program's stand-in on the conversation layer for the link tests: it serves
// one topic's cells by items in R1C1 notation and advises the columns asked for.

#include <map>
#include <set>
#include <string>
#include <utility>

#include "platform/conversation.h"

namespace orvan::test {

class ConversationPeer : public platform::ConversationServer {
public:
    ConversationPeer(std::string service, std::string topic);
    ~ConversationPeer() override;
    ConversationPeer(const ConversationPeer&) = delete;
    ConversationPeer& operator=(const ConversationPeer&) = delete;

    // Sets a cell (rows and columns from 1) without telling anybody.
    void setCell(int row, int column, std::string text);
    // Sets a cell and sends the advise data of every advised item that covers it.
    void changeCell(int row, int column, std::string text);

    bool acceptsTopic(std::string_view topic) override;
    std::optional<std::string> request(std::string_view topic, std::string_view item) override;
    bool adviseStart(std::string_view topic, std::string_view item) override;
    void adviseStop(std::string_view topic, std::string_view item) override;

    const std::set<std::string>& advised() const { return advised_; }
    int requests() const { return requests_; }

private:
    std::string service_;
    std::string topic_;
    std::map<std::pair<int, int>, std::string> cells_;
    std::set<std::string> advised_;
    int requests_ = 0;
};

} // namespace orvan::test
