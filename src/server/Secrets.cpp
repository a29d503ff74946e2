/*
 * Settles which keys and certificate the server uses. It loads or makes a full set of its own,
 * extends the certificate when a wanted host name is new, and then lets each configured value take
 * the place of its own counterpart. The server's own set is prepared even if the configuration
 * overrides all of it. The stored list of host names decides whether a new certificate is needed;
 * the certificate itself is not read for that.
 */
#include "server/Secrets.h"

#include "platform/base/Crypto.h"
#include "platform/base/Json.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

namespace lunaveil {

namespace {

// Pairs an OpenSSL object with the function that frees it, so that a throw from `require()` leaks
// nothing.
template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

/// The content of secrets.json.
struct OwnSecrets {
    std::string apiKey;
    std::string cipherKey;
    std::string gameKey;
    std::string certificate;
    std::string privateKey;
    // The names that `certificate` was issued for, to be changed only together with it.
    std::vector<std::string> hostNames;

    static constexpr auto fields()
    {
        return std::tuple{field("apiKey", &OwnSecrets::apiKey),         field("cipherKey", &OwnSecrets::cipherKey),
                          field("gameKey", &OwnSecrets::gameKey),       field("certificate", &OwnSecrets::certificate),
                          field("privateKey", &OwnSecrets::privateKey), field("hostNames", &OwnSecrets::hostNames)};
    }
};

void require(bool done)
{
    if (!done)
        throw std::runtime_error("no certificate could be made for this host name");
}

// Base64 of twice as many bytes leaves ample spare characters once "+", "/" and "=" are dropped:
// for a length of 40, 80 bytes give 108 characters, of which the first 40 that remain are used.
std::string randomLettersAndDigits(size_t length)
{
    std::string text = crypto::toBase64(crypto::randomBytes(2 * length));
    std::erase_if(text, [](unsigned char c) { return !std::isalnum(c); });
    return text.substr(0, length);
}

std::string alternativeNames(const std::vector<std::string>& hostNames)
{
    std::vector<std::string> names;
    for (const std::string& host : hostNames) {
        in6_addr address;
        const bool isAddress = inet_pton(host.find(':') == host.npos ? AF_INET : AF_INET6, host.c_str(), &address) == 1;
        names.push_back((isAddress ? "IP:" : "DNS:") + host);
    }
    return fmt::format("{}", fmt::join(names, ","));
}

std::string toPem(const std::function<int(BIO*)>& write)
{
    const Owned<BIO> sink(BIO_new(BIO_s_mem()), BIO_free_all);
    require(sink && write(sink.get()));
    char* text = nullptr;
    // `text` points into the sink's own memory, so it is copied into the result before the sink is
    // freed.
    const long size = BIO_get_mem_data(sink.get(), &text);
    return {text, static_cast<size_t>(size)};
}

/// Self-signed and without an end, since clients pin it. An elliptic-curve key takes a millisecond to make.
void issueCertificate(OwnSecrets& own)
{
    const Owned<EVP_PKEY> key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"), EVP_PKEY_free);
    const Owned<X509> certificate(X509_new(), X509_free);
    const Owned<X509_EXTENSION> names(
        X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name, alternativeNames(own.hostNames).c_str()),
        X509_EXTENSION_free);
    require(key && certificate && names);

    X509* x509 = certificate.get();
    X509_NAME* subject = X509_get_subject_name(x509);
    const std::string commonName = "Lunaveil server " + unguessableId().substr(0, 8);
    // The order counts: the issuer is a copy of the subject and so follows the common name, and
    // the signature covers all the rest and so comes last. The chain stops at the first step that
    // fails.
    require(X509_set_version(x509, X509_VERSION_3) && ASN1_INTEGER_set(X509_get_serialNumber(x509), 1) &&
            ASN1_TIME_set_string_X509(X509_getm_notBefore(x509), "20000101000000Z") &&
            ASN1_TIME_set_string_X509(X509_getm_notAfter(x509), "99991231235959Z") &&
            X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC,
                                       reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0) &&
            X509_set_issuer_name(x509, subject) && X509_set_pubkey(x509, key.get()) &&
            X509_add_ext(x509, names.get(), -1) && X509_sign(x509, key.get(), EVP_sha256()));

    own.certificate = toPem([&](BIO* sink) { return PEM_write_bio_X509(sink, x509); });
    own.privateKey = toPem(
        [&](BIO* sink) { return PEM_write_bio_PrivateKey(sink, key.get(), nullptr, nullptr, 0, nullptr, nullptr); });
}

// Starts from fresh keys, which a stored file replaces as a whole. Saving happens only along with
// a new certificate, so a start that asks for no new name leaves the file as it is.
OwnSecrets loadOwn(const files::Path& file, std::vector<std::string> hostNames)
{
    OwnSecrets own{crypto::toHex(crypto::randomBytes(32)), randomLettersAndDigits(64), randomLettersAndDigits(40)};
    try {
        if (const auto stored = files::readIfPresent(file))
            own = fromValue<OwnSecrets>(json::parse(*stored));
        if (own.apiKey.empty() || own.cipherKey.empty() || own.gameKey.empty())
            throw DecodeError("a key is missing");
    } catch (const DecodeError& error) {
        throw files::FileError(fmt::format("{}: {}", file.string(), error.what()));
    }

    // Only names not yet covered remain. With "localhost" stored, asking for "localhost" and
    // "gamehost" leaves "gamehost", and the new certificate covers both. The keys stay as they
    // were, and earlier names are never dropped.
    std::erase_if(hostNames, [&](const auto& host) { return host.empty() || std::ranges::count(own.hostNames, host); });
    if (!hostNames.empty()) {
        own.hostNames.insert(own.hostNames.end(), hostNames.begin(), hostNames.end());
        issueCertificate(own);
        files::replaceAtomically(file, json::stringify(toValue(own)));
    }
    return own;
}

} // namespace

Secrets Secrets::load(const files::Path& folder, const ServerConfig& config, std::vector<std::string> hostNames)
{
    // These names also ensure that a first start has something to issue a certificate for, without
    // which its new keys would not be saved.
    hostNames.insert(hostNames.end(), {"localhost", "127.0.0.1", "::1"});
    // `unique` removes only neighbouring duplicates, hence the sort.
    std::ranges::sort(hostNames);
    hostNames.erase(std::ranges::unique(hostNames).begin(), hostNames.end());
    const OwnSecrets own = loadOwn(folder / "secrets.json", std::move(hostNames));

    const auto either = [](const std::string& given, const std::string& made) { return given.empty() ? made : given; };
    // A configured file name is taken relative to the data folder, and a file that can't be read
    // is not replaced by the server's own.
    const auto fileOr = [&](const std::string& name, const std::string& made) {
        return name.empty() ? made : files::read(folder / name);
    };
    Secrets secrets{{.certificate = fileOr(config.certificateFile, own.certificate),
                     .apiKey = either(config.apiKey, own.apiKey),
                     .cipherKey = either(config.cipherKey, own.cipherKey),
                     .gameKey = either(config.gameKey, own.gameKey)},
                    fileOr(config.privateKeyFile, own.privateKey)};
    // Runs on the merged result, so configured and generated keys undergo the same check.
    secrets.access.checkKeys();
    return secrets;
}

std::string unguessableId()
{
    // Each byte becomes two digits, so the text has 32 characters.
    return crypto::toHex(crypto::randomBytes(16));
}

} // namespace lunaveil
