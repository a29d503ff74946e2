#pragma once

#include "platform/base/Ref.h"
#include "platform/base/Value.h"

#include <map>
#include <set>

namespace lunaveil {

/// A total of places shared among addresses, so that a few of them can't take it all. Each address holds at most
/// its share. Once the total is held, a newcomer still gets a place: the address that holds the most gives one up,
/// as long as it holds at least two more than the newcomer, so that equals don't take places from each other in
/// turn. Of the places of the addresses that hold the most, the one whose loss costs least goes, and of those the
/// oldest, so that no one address always pays.
class Shares {
public:
    struct Limits {
        size_t perAddress = SIZE_MAX;
        size_t total = SIZE_MAX;
    };

    /// What a place is held for.
    class Holder {
    public:
        virtual ~Holder() = default;
        /// What losing its place would cost its address.
        enum class Loss { little, some, much };
        /// Little for a connection between calls, say, and much for a player's open game link.
        virtual Loss loss() const { return Loss::some; }
        /// Its place has gone to another address and counts no more; it is to let go of what the place stood for.
        virtual void evicted() = 0;
    };

    /// Counts until it is destroyed or its holder is evicted. It may outlive the shares.
    class Place {
    public:
        Place(Place&& other) noexcept = default;
        Place& operator=(Place&& other) noexcept;
        ~Place();

        const std::string& address() const { return _address; }

    private:
        friend class Shares;
        struct Book;
        Place(Ref<Book> book, std::string address, uint64_t serial);

        Ref<Book> _book;
        std::string _address;
        uint64_t _serial = 0;
    };

    explicit Shares(Limits limits);

    /// A place for `holder`, which stays valid while the place counts. None beyond the address's share, or when all
    /// are taken and no address holds enough more.
    std::optional<Place> take(const std::string& address, Holder& holder);
    /// Whether `take` would give a place now.
    bool hasRoom(const std::string& address) const;

    size_t held() const;
    size_t heldBy(const std::string& address) const;
    const Limits& limits() const;

private:
    Ref<Place::Book> _book;
};

} // namespace lunaveil
