#pragma once

// The conversation layer between the data sheet and the programs that serve linked ranges:
// a client connects to a service and topic, requests an item's text, and starts an advise
// loop on an item, after which the server sends the item's new text whenever it changes.
// Servers register by service name in this process. No program is ever started to answer a
// connection.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "records/export.h"

namespace platform {

class ORVAN_EXPORT ConversationServer {
public:
    virtual ~ConversationServer();
    // Whether the server takes a conversation on the topic; an empty topic asks whether it
    // runs at all.
    virtual bool acceptsTopic(std::string_view topic) = 0;
    // The item's text, or nullopt when the server has no such item.
    virtual std::optional<std::string> request(std::string_view topic, std::string_view item) = 0;
    // Whether the server will advise changes of the item.
    virtual bool adviseStart(std::string_view topic, std::string_view item) = 0;
    virtual void adviseStop(std::string_view topic, std::string_view item) = 0;
};

// What the client's callback hears: advise data of an item, or the end of a conversation
// from the server's side.
enum class ConversationEvent { AdviseData, Disconnect };
// Returns true when the client processed the event.
using ConversationCallback =
    std::function<bool(ConversationEvent event, int conversation, std::string_view item, std::string_view data)>;

ORVAN_EXPORT void registerService(std::string_view service, ConversationServer* server);
ORVAN_EXPORT void unregisterService(std::string_view service);

// The one client of this process and its callback.
ORVAN_EXPORT void setConversationCallback(ConversationCallback callback);

// A conversation handle (above 0), or 0 when no server takes the service and topic.
ORVAN_EXPORT int connectConversation(std::string_view service, std::string_view topic);
ORVAN_EXPORT void disconnectConversation(int conversation);
ORVAN_EXPORT bool conversationOpen(int conversation);
ORVAN_EXPORT std::optional<std::string> requestItem(int conversation, std::string_view item);
ORVAN_EXPORT bool startAdviseLoop(int conversation, std::string_view item);
ORVAN_EXPORT void stopAdviseLoop(int conversation, std::string_view item);

// Server side: the item's new text to every conversation on the service and topic that
// advises the item; the number of conversations that processed it.
ORVAN_EXPORT int postAdvise(std::string_view service, std::string_view topic, std::string_view item,
                            std::string_view data);
// Server side: ends every conversation on the service.
ORVAN_EXPORT void dropConversations(std::string_view service);

} // namespace platform
