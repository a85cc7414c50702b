/*
 * Connects clients to named services inside one process, in the manner of DDE. A server registers
 * under a service name; a client connects to one of its topics, gets a handle, and uses it to
 * request items or to subscribe to them. Servers push new data with postAdvise, which reaches
 * subscribers through one callback shared by the whole process. Services, conversations and the
 * callback live in a single static state.
 */
#include "platform/conversation.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace platform {

ConversationServer::~ConversationServer() = default;

namespace {

struct Conversation {
    std::string service;
    std::string topic;
    // Items the server has agreed to report on; postAdvise delivers only these.
    std::set<std::string> advised;
};

struct ConversationState {
    // The servers are not owned: each must stay alive until it is unregistered or replaced.
    std::map<std::string, ConversationServer*, std::less<>> services;
    std::map<int, Conversation> conversations;
    // Counts up and is never set back, so the handle of a closed conversation is not given out
    // again. The first handle is 1, which leaves 0 to mean a refused connection.
    int lastHandle = 0;
    ConversationCallback callback;
};

ConversationState& state()
{
    static ConversationState instance;
    return instance;
}

// Looked up by name at each use, so a conversation follows whichever server is registered under
// its service now, and gets null when there is none.
ConversationServer* serverOf(const Conversation& conversation)
{
    const auto found = state().services.find(conversation.service);
    return found == state().services.end() ? nullptr : found->second;
}

} // namespace

void registerService(std::string_view service, ConversationServer* server)
{
    state().services[std::string(service)] = server;
}

void unregisterService(std::string_view service)
{
    // Clients hear of the disconnection while the service is still registered. The table is
    // searched only afterwards, because the callback may have changed it.
    dropConversations(service);
    if (const auto found = state().services.find(service); found != state().services.end())
        state().services.erase(found);
}

void setConversationCallback(ConversationCallback callback)
{
    state().callback = std::move(callback);
}

int connectConversation(std::string_view service, std::string_view topic)
{
    const auto found = state().services.find(service);
    if (found == state().services.end() || !found->second || !found->second->acceptsTopic(topic))
        return 0;
    const int handle = ++state().lastHandle;
    state().conversations[handle] = {std::string(service), std::string(topic), {}};
    return handle;
}

void disconnectConversation(int conversation)
{
    const auto found = state().conversations.find(conversation);
    if (found == state().conversations.end())
        return;
    // The server is told to stop each item still subscribed. The callback is not called, since
    // here the client itself is closing.
    if (ConversationServer* server = serverOf(found->second))
        for (const std::string& item : found->second.advised)
            server->adviseStop(found->second.topic, item);
    state().conversations.erase(found);
}

bool conversationOpen(int conversation)
{
    return state().conversations.count(conversation) != 0;
}

std::optional<std::string> requestItem(int conversation, std::string_view item)
{
    const auto found = state().conversations.find(conversation);
    if (found == state().conversations.end())
        return std::nullopt;
    ConversationServer* server = serverOf(found->second);
    return server ? server->request(found->second.topic, item) : std::nullopt;
}

bool startAdviseLoop(int conversation, std::string_view item)
{
    const auto found = state().conversations.find(conversation);
    if (found == state().conversations.end())
        return false;
    ConversationServer* server = serverOf(found->second);
    if (!server || !server->adviseStart(found->second.topic, item))
        return false;
    // Recorded only after the server has agreed, so a refused item never receives data.
    found->second.advised.insert(std::string(item));
    return true;
}

void stopAdviseLoop(int conversation, std::string_view item)
{
    const auto found = state().conversations.find(conversation);
    if (found == state().conversations.end())
        return;
    const auto advised = found->second.advised.find(std::string(item));
    if (advised == found->second.advised.end())
        return;
    // Removed before the server is told, so data it posts for this item from within adviseStop no
    // longer reaches this conversation.
    found->second.advised.erase(advised);
    if (ConversationServer* server = serverOf(found->second))
        server->adviseStop(found->second.topic, item);
}

int postAdvise(std::string_view service, std::string_view topic, std::string_view item, std::string_view data)
{
    // The handles are gathered first because the callback may open or close conversations, which
    // would upset a loop running over the map itself.
    std::vector<int> targets;
    for (const auto& [handle, conversation] : state().conversations)
        if (conversation.service == service && conversation.topic == topic &&
            conversation.advised.count(std::string(item)) != 0)
            targets.push_back(handle);
    int processed = 0;
    for (int handle : targets)
        if (state().callback && state().callback(ConversationEvent::AdviseData, handle, item, data))
            ++processed;
    // Counts the deliveries the callback accepted: with three subscribers and one returning false
    // the result is 2, and without a callback it is 0.
    return processed;
}

void dropConversations(std::string_view service)
{
    std::vector<int> targets;
    for (const auto& [handle, conversation] : state().conversations)
        if (conversation.service == service)
            targets.push_back(handle);
    for (int handle : targets) {
        // Erased before the callback runs, so conversationOpen() already answers false for this
        // handle there. The server gets no adviseStop for the items that were subscribed.
        state().conversations.erase(handle);
        if (state().callback)
            state().callback(ConversationEvent::Disconnect, handle, {}, {});
    }
}

} // namespace platform
