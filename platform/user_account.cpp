/*
 * Collects the real user's name, home and group names from the environment and the system's user
 * and group databases. A uid without a database entry leaves early, with the process's real group
 * as its one group.
 */
#include "platform/user_account.hpp"

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>

#include "platform/process.hpp"

namespace brindle {

namespace {

constexpr int MostGroups = 1024;

std::string groupName(gid_t id) {
    const group* entry = ::getgrgid(id);
    return entry ? entry->gr_name : std::to_string(id);
}

}  // namespace

UserAccount currentAccount() {
    UserAccount account;
    const passwd* user = ::getpwuid(::getuid());
    account.home = environmentValue("HOME");
    if (!user) {
        account.groups.push_back(groupName(::getgid()));
        return account;
    }
    account.name = user->pw_name;
    if (account.home.empty()) account.home = user->pw_dir;
    std::vector<gid_t> ids(MostGroups);
    int count = MostGroups;
    // Fails when the user is in more than MostGroups groups; the primary group alone is then kept.
    if (::getgrouplist(user->pw_name, user->pw_gid, ids.data(), &count) < 0) count = 0;
    account.groups.push_back(groupName(user->pw_gid));
    for (int i = 0; i < count; ++i) {
        const std::string name = groupName(ids[i]);
        // getgrouplist puts pw_gid in its list too, and that group already stands in front.
        if (std::find(account.groups.begin(), account.groups.end(), name) == account.groups.end())
            account.groups.push_back(name);
    }
    return account;
}

}  // namespace brindle
