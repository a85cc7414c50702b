#pragma once

// Command routing of the window classes. A menu item, toolbar button or accelerator carries a
// command id (the program's numbers, which stored files and peers rely on); the main frame
// offers it to the active view, its document, its frame, the main frame and the application in
// that order, and the first target that knows the id carries it out. Before a menu opens, each
// of its items is offered the same way as a CommandUi, which the target's update handler sets
// (enabled, check mark, text, shown); an item whose id no target knows is greyed, one that a
// target carries out without an update handler is enabled.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "records/export.h"

namespace platform {

// The state of one menu item or toolbar button while its targets are asked. Texts are
// Windows-1252.
class CommandUi {
public:
    explicit CommandUi(int id) : id_(id) {}

    int id() const { return id_; }
    void enable(bool enabled = true) { enabled_ = enabled; }
    bool enabled() const { return enabled_; }
    // 0 no check mark, 1 checked, 2 indeterminate.
    void setCheck(int state) { check_ = state; }
    const std::optional<int>& check() const { return check_; }
    void setText(std::string text) { text_ = std::move(text); }
    const std::optional<std::string>& text() const { return text_; }
    // A menu item may be taken out of its menu while it has nothing to offer.
    void setVisible(bool visible) { visible_ = visible; }
    const std::optional<bool>& visible() const { return visible_; }

private:
    int id_;
    bool enabled_ = true;
    std::optional<int> check_;
    std::optional<std::string> text_;
    std::optional<bool> visible_;
};

class ORVAN_EXPORT CommandTarget {
public:
    virtual ~CommandTarget();

    // With ui null: carries out the command. With ui: sets the item's state. True when this
    // target knows the command (it then goes no further).
    virtual bool onCmdMsg(int id, CommandUi* ui);
};

// A command table of one target class: handlers and update handlers by id or id range, tried
// in the order they were added.
template <class T>
class CommandMap {
public:
    using Handler = std::function<void(T&, int id)>;
    using Updater = std::function<void(T&, CommandUi&)>;

    CommandMap& on(int id, void (T::*handler)()) { return onRange(id, id, [handler](T& t, int) { (t.*handler)(); }); }
    CommandMap& onRange(int first, int last, Handler handler)
    {
        handlers_.push_back({first, last, std::move(handler)});
        return *this;
    }
    CommandMap& update(int id, void (T::*updater)(CommandUi&))
    {
        return updateRange(id, id, [updater](T& t, CommandUi& ui) { (t.*updater)(ui); });
    }
    CommandMap& updateRange(int first, int last, Updater updater)
    {
        updaters_.push_back({first, last, std::move(updater)});
        return *this;
    }

    // What CommandTarget::onCmdMsg does for a target with this table.
    bool route(T& target, int id, CommandUi* ui) const
    {
        if (ui) {
            if (const auto* updater = find(updaters_, id)) {
                updater->fn(target, *ui);
                return true;
            }
            if (find(handlers_, id)) {
                ui->enable(true);
                return true;
            }
            return false;
        }
        if (const auto* handler = find(handlers_, id)) {
            handler->fn(target, id);
            return true;
        }
        return false;
    }

    bool handles(int id) const { return find(handlers_, id) != nullptr; }

private:
    template <class Fn>
    struct Entry {
        int first;
        int last;
        Fn fn;
    };
    template <class Fn>
    static const Entry<Fn>* find(const std::vector<Entry<Fn>>& entries, int id)
    {
        for (const auto& entry : entries)
            if (id >= entry.first && id <= entry.last)
                return &entry;
        return nullptr;
    }

    std::vector<Entry<Handler>> handlers_;
    std::vector<Entry<Updater>> updaters_;
};

}  // namespace platform
