#include <cstdio>

int main()
{
    std::puts("Outpost: no window yet, running headless.");
    return 0;
}
