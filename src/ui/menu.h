#pragma once
// A menu as data: a title and one entry per function key {key, label, action, whether it
// needs an open history file}. runMenu draws the box from the labels (ui/menu_box.h) over
// what the menu draws behind it, makes the keys live and runs the entry of each key pressed
// (ui/menu_loop.h). `Context` is what the actions work on; a menu holds no state of its own.
//
//   constexpr Menu<Program> mainMenu{"  MAIN MENU  ", drawBanner, OtherKeys::Ignored, {{
//       {1, "APPEND DATA", appendAction, NeedsHistoryFile::Yes}, ...}}};
//   runMenu(machine, mainMenu, program);

#include <array>
#include <string_view>

#include "platform/function_keys.h"
#include "platform/machine.h"
#include "ui/menu_box.h"
#include "ui/menu_loop.h"

namespace zorbelix {

enum class NeedsHistoryFile : bool { No, Yes };

template <class Context>
struct MenuEntry {
    int key = 0;             // F1-F10
    std::string_view label;  // at most 21 characters
    // `key` is passed so that one action may serve several keys.
    void (*action)(Context& context, int key) = nullptr;
    NeedsHistoryFile needsHistoryFile = NeedsHistoryFile::No;
    // When set, the label as the menu is drawn (F6 names the companion that is there).
    std::string_view (*labelNow)(Context& context) = nullptr;
};

template <class Context>
struct Menu {
    std::string_view title;                // the 13 characters of the tab
    void (*drawBehind)(Context& context);  // what the screen shows around the box
    OtherKeys otherKeys;
    std::array<MenuEntry<Context>, 10> entries;

    // The entry of function key `key`, or null.
    constexpr const MenuEntry<Context>* entryOf(int key) const {
        for (const MenuEntry<Context>& entry : entries)
            if (entry.key == key) return &entry;
        return nullptr;
    }
    constexpr FunctionKeys keys() const {
        FunctionKeys keys;
        for (const MenuEntry<Context>& entry : entries) keys = keys.with(entry.key);
        return keys;
    }
    // The keys of the entries that work on the history file in use.
    constexpr FunctionKeys historyFileKeys() const {
        FunctionKeys keys;
        for (const MenuEntry<Context>& entry : entries)
            if (entry.needsHistoryFile == NeedsHistoryFile::Yes) keys = keys.with(entry.key);
        return keys;
    }
    std::array<std::string_view, 10> labels(Context& context) const {
        std::array<std::string_view, 10> labels{};
        for (const MenuEntry<Context>& entry : entries) {
            if (entry.key < 1 || entry.key > 10) continue;
            labels[entry.key - 1] = entry.labelNow ? entry.labelNow(context) : entry.label;
        }
        return labels;
    }
};

// One drawing of the menu: polls the keyboard once and drops what it gets, draws what goes
// behind the box and the box, and makes the menu's keys live.
template <class Context>
void drawMenu(Machine& machine, const Menu<Context>& menu, Context& context) {
    machine.keyboard.pollKey();
    menu.drawBehind(context);
    drawMenuBox(machine.screen, menu.title, menu.labels(context));
    machine.keyboard.setLiveKeys(menu.keys());
}

// Runs the menu until an entry leaves it (LeaveMenu); see ui/menu_loop.h.
template <class Context>
void runMenu(Machine& machine, const Menu<Context>& menu, Context& context) {
    struct Served final : MenuScreen {
        Served(Machine& m, const Menu<Context>& n, Context& c) : machine(m), menu(n), context(c) {}
        void draw() override { drawMenu(machine, menu, context); }
        void run(int key) override {
            if (const MenuEntry<Context>* entry = menu.entryOf(key)) entry->action(context, key);
        }
        Machine& machine;
        const Menu<Context>& menu;
        Context& context;
    } served(machine, menu, context);
    runMenuLoop(machine, served, menu.otherKeys);
}

}  // namespace zorbelix
