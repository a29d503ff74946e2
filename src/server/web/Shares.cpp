/*
 * Keeps one book of who holds what, shared by a `Shares` and the places it gives out. `take`
 * checks for room, evicts a holder if the total is reached, then enters the new place under a
 * fresh serial; a place strikes itself off when it is destroyed or assigned over. The map by
 * address and the set by size change together, so the largest holder is found without a search.
 */
#include "server/web/Shares.h"

namespace lunaveil {

struct Shares::Place::Book {
    /// By address, oldest first.
    using Holders = std::map<uint64_t, Holder*>;

    Limits limits;
    size_t held = 0;
    uint64_t lastSerial = 0;
    TextMap<Holders> byAddress;
    /// Each address with what it holds, the most last.
    std::set<std::pair<size_t, std::string>> bySize;

    size_t heldBy(const std::string& address) const
    {
        const auto holders = byAddress.find(address);
        return holders == byAddress.end() ? 0 : holders->second.size();
    }

    /// The address that would give up a place for `address`, if one would.
    const std::string* giver(const std::string& address) const
    {
        if (held < limits.total || bySize.empty())
            return nullptr;
        const auto& [most, richest] = *bySize.rbegin();
        // An address with 5 places gives one up to an address with 3, which leaves both with 4;
        // one with 4 would not.
        return most >= heldBy(address) + 2 ? &richest : nullptr;
    }

    bool hasRoom(const std::string& address) const
    {
        return heldBy(address) < limits.perAddress && (held < limits.total || giver(address));
    }

    void resize(const std::string& address, size_t before, size_t after)
    {
        // A size of 0 has no entry, so an address's first place only inserts and its last only
        // erases.
        if (before > 0)
            bySize.erase({before, address});
        if (after > 0)
            bySize.emplace(after, address);
    }

    void add(const std::string& address, uint64_t serial, Holder& holder)
    {
        Holders& holders = byAddress[address];
        holders.emplace(serial, &holder);
        resize(address, holders.size() - 1, holders.size());
        ++held;
    }

    /// Its holder; null when the place no longer counted.
    Holder* remove(const std::string& address, uint64_t serial)
    {
        const auto holders = byAddress.find(address);
        // An evicted place still comes here when it is destroyed; finding nothing keeps `held`
        // from dropping twice.
        if (holders == byAddress.end())
            return nullptr;
        const auto place = holders->second.find(serial);
        if (place == holders->second.end())
            return nullptr;
        Holder* holder = place->second;
        holders->second.erase(place);
        resize(address, holders->second.size() + 1, holders->second.size());
        if (holders->second.empty())
            byAddress.erase(holders);
        --held;
        return holder;
    }

    /// Takes a place from one of the addresses that hold `most` and tells its holder.
    void evictFrom(size_t most)
    {
        // Pairs compare by loss and then by serial, so the older place goes when losses are equal.
        // Starting at the highest loss lets every holder qualify.
        std::pair<Holder::Loss, uint64_t> least{Holder::Loss::much, UINT64_MAX};
        const std::string* from = nullptr;
        // `most` must be the largest size, as the walk runs to the end of the set.
        for (auto tied = bySize.lower_bound({most, ""}); tied != bySize.end(); ++tied) {
            for (const auto& [serial, holder] : byAddress.at(tied->second)) {
                if (const std::pair loss{holder->loss(), serial}; loss <= least) {
                    least = loss;
                    from = &tied->second;
                }
            }
        }
        // `from` points into an entry that `remove` erases, hence the copy. The holder is told
        // once the book is settled again.
        remove(std::string(*from), least.second)->evicted();
    }
};

Shares::Place::Place(Ref<Book> book, std::string address, uint64_t serial)
    : _book(std::move(book)), _address(std::move(address)), _serial(serial)
{
}

Shares::Place& Shares::Place::operator=(Place&& other) noexcept
{
    if (this != &other) {
        // The old place is given back first, while its address and serial are still known.
        if (_book)
            _book->remove(_address, _serial);
        _book = std::move(other._book);
        _address = std::move(other._address);
        _serial = other._serial;
    }
    return *this;
}

Shares::Place::~Place()
{
    if (_book)
        _book->remove(_address, _serial);
}

Shares::Shares(Limits limits) : _book(make<Place::Book>())
{
    _book->limits = limits;
}

std::optional<Shares::Place> Shares::take(const std::string& address, Holder& holder)
{
    if (!_book->hasRoom(address))
        return std::nullopt;
    if (_book->giver(address))
        _book->evictFrom(_book->bySize.rbegin()->first);
    // Serials only rise, so they order places by age and a stale place can't strike off a newer
    // one.
    const uint64_t serial = ++_book->lastSerial;
    _book->add(address, serial, holder);
    return Place(_book, address, serial);
}

bool Shares::hasRoom(const std::string& address) const
{
    return _book->hasRoom(address);
}

size_t Shares::held() const
{
    return _book->held;
}

size_t Shares::heldBy(const std::string& address) const
{
    return _book->heldBy(address);
}

const Shares::Limits& Shares::limits() const
{
    return _book->limits;
}

} // namespace lunaveil
