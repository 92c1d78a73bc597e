#pragma once
// The account that runs this process, as the settings file's [user.NAME] and [group.NAME]
// tables and its "~" need it.
#include <string>
#include <vector>

namespace brindle {

struct UserAccount {
    std::string name;                 // "" when the user database has none for this uid
    std::string home;                 // HOME, else the user database's
    std::vector<std::string> groups;  // the primary group first, then the others
};

UserAccount currentAccount();

}  // namespace brindle
