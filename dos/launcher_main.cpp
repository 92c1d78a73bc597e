// ZK_START.COM and m.com: the menu program's loop.
#include "dos/launcher.hpp"

int main() {
    return brindle::dos::runLauncher();
}
