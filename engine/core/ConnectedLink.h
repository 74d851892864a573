#pragma once

namespace Engine
{

// A link through which a lower layer reads and reports to a higher one that connects its own implementation
// at start-up. `Link` is the link's base class, whose own answers stand for "not connected": Current()
// answers a default `Link` until something is connected. Main thread only.
template <class Link>
class ConnectedLink
{
public:
    // The connected link, or the link that answers "not connected".
    static Link& Current()
    {
        static Link notConnected;
        Link* link = Connected();
        return link != nullptr ? *link : notConnected;
    }

    // Connects `link` (nullptr disconnects). The link must outlive its connection.
    static void Connect(Link* link) { Connected() = link; }

private:
    static Link*& Connected()
    {
        static Link* link = nullptr;
        return link;
    }
};

} // namespace Engine
