#pragma once
// The developer launcher's tables: the developer scenes that orvanta-dev can
// open (nothing on the career road leads to them) and the `--old NAME`
// switches that make the scene files instance a superseded copy of a script
// in place of the live one. `--help` prints both tables, `--list-dev` prints
// them one row a line for the smoke test.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace orvanta::dev {

struct DevScene {
    std::string_view path;         // scene path under the content folder
    std::string_view description;  // one line
};

// One substitution: where a scene file names the script `live`, the class
// `old` is instanced instead.
struct ScriptSubstitute {
    std::string_view live;
    std::string_view old;
};

struct OldSwitch {
    std::string_view name;  // as typed after --old
    std::vector<ScriptSubstitute> substitutes;
    // The orvanta-dev arguments (blank-separated) that open a scene in which
    // the switch takes effect: a scene path, or e.g. "--flight Scena_SEA --direct".
    std::string_view opens;
    std::string_view description;
};

const std::vector<DevScene>& dev_scenes();
const std::vector<OldSwitch>& old_switches();
const OldSwitch* find_old_switch(std::string_view name);

// Installs the substitutions of the switches (replacing any installed
// before). False, with the reason in `error`, when a name is unknown or a
// class of a substitution is not registered; then none is installed.
bool install_old_switches(const std::vector<std::string>& names, std::string* error);

// Warns on stderr about each substitution of the switches that no scene
// used (the scene opened never named its live script). Returns how many.
int warn_unused_old_switches(const std::vector<std::string>& names);

// Both tables for people (after the usage text).
void print_tables(std::FILE* out);
// Both tables, one row a line, fields separated by tabs:
//   scene <TAB> PATH <TAB> DESCRIPTION
//   old <TAB> NAME <TAB> LIVE>OLD[,LIVE>OLD...] <TAB> OPENS <TAB> DESCRIPTION
void print_list(std::FILE* out);

}  // namespace orvanta::dev
