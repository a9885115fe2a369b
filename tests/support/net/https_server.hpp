#pragma once

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

namespace fakes {

/// A certificate authority made at run time, and a server certificate that it signed. Nothing
/// is read from disk, so every run trusts only its own authority.
class TestCertificates {
 public:
  /// `names` is the subject alternative name list, as "DNS:localhost,IP:127.0.0.1".
  explicit TestCertificates(const std::string& names)
      : authority_key_(makeKey()),
        authority_(makeCertificate(1, authority_key_.get(), nullptr, authority_key_.get(),
                                   "Noodleboop test authority", "critical,CA:TRUE", "")),
        server_key_(makeKey()),
        server_(makeCertificate(2, server_key_.get(), authority_.get(), authority_key_.get(),
                                "Noodleboop test server", "critical,CA:FALSE", names)) {
    // Named by process and object, so tests running side by side never share a file.
    authority_file_ = std::filesystem::temp_directory_path() /
                      ("noodleboop-test-ca-" + std::to_string(getpid()) + "-" +
                       std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".pem");
    std::ofstream(authority_file_) << pem(authority_.get());
  }
  ~TestCertificates() {
    std::error_code ignored;
    std::filesystem::remove(authority_file_, ignored);
  }
  TestCertificates(const TestCertificates&) = delete;
  TestCertificates& operator=(const TestCertificates&) = delete;

  /// A file that holds the authority's certificate, for a client to trust.
  [[nodiscard]] std::string authorityFile() const { return authority_file_.string(); }
  [[nodiscard]] X509* serverCertificate() const { return server_.get(); }
  [[nodiscard]] EVP_PKEY* serverKey() const { return server_key_.get(); }

 private:
  struct FreeKey {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
  };
  struct FreeCertificate {
    void operator()(X509* certificate) const { X509_free(certificate); }
  };
  using Key = std::unique_ptr<EVP_PKEY, FreeKey>;
  using Certificate = std::unique_ptr<X509, FreeCertificate>;

  static Key makeKey() {
    Key key(EVP_EC_gen("P-256"));
    if (!key) throw std::runtime_error("no test key could be made");
    return key;
  }

  static void extend(X509* certificate, X509* issuer, int nid, const std::string& value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
    if (extension == nullptr) throw std::runtime_error("no test certificate extension");
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
  }

  /// A certificate for `key`, signed by `issuer_key` (itself when `issuer` is none).
  static Certificate makeCertificate(long serial, EVP_PKEY* key, X509* issuer, EVP_PKEY* issuer_key,
                                     const std::string& common_name, const std::string& constraints,
                                     const std::string& names) {
    Certificate certificate(X509_new());
    X509* made = certificate.get();
    X509_set_version(made, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(made), serial);
    X509_gmtime_adj(X509_getm_notBefore(made), -3600);
    X509_gmtime_adj(X509_getm_notAfter(made), 24 * 3600);
    X509_set_pubkey(made, key);
    X509_NAME* subject = X509_get_subject_name(made);
    X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(common_name.c_str()), -1, -1,
                               0);
    X509* signer = issuer != nullptr ? issuer : made;
    X509_set_issuer_name(made, X509_get_subject_name(signer));
    extend(made, signer, NID_basic_constraints, constraints);
    extend(made, signer, NID_subject_key_identifier, "hash");
    if (issuer != nullptr) extend(made, signer, NID_authority_key_identifier, "keyid");
    if (!names.empty()) extend(made, signer, NID_subject_alt_name, names);
    if (X509_sign(made, issuer_key, EVP_sha256()) == 0) {
      throw std::runtime_error("no test certificate could be signed");
    }
    return certificate;
  }

  static std::string pem(X509* certificate) {
    BIO* memory = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(memory, certificate);
    char* data = nullptr;
    const long length = BIO_get_mem_data(memory, &data);
    std::string text(data, static_cast<std::size_t>(length));
    BIO_free(memory);
    return text;
  }

  Key authority_key_;
  Certificate authority_;
  Key server_key_;
  Certificate server_;
  std::filesystem::path authority_file_;
};

/// An HTTP or HTTPS server on a free loopback port, in a thread of its own, for as long as it
/// lives. Routes are set on `routes` before `start`.
template <typename Server>
class LocalServer {
 public:
  template <typename... Arguments>
  explicit LocalServer(Arguments&&... arguments) : routes(std::forward<Arguments>(arguments)...) {}
  ~LocalServer() {
    routes.stop();
    if (thread_.joinable()) thread_.join();
  }
  LocalServer(const LocalServer&) = delete;
  LocalServer& operator=(const LocalServer&) = delete;

  void start() {
    port_ = routes.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("the test server found no port");
    thread_ = std::thread([this] { routes.listen_after_bind(); });
    while (!routes.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  [[nodiscard]] int port() const { return port_; }

  Server routes;

 private:
  int port_ = 0;
  std::thread thread_;
};

/// An HTTPS server that shows `certificates`' server certificate.
class LocalHttpsServer : public LocalServer<httplib::SSLServer> {
 public:
  explicit LocalHttpsServer(const TestCertificates& certificates)
      : LocalServer<httplib::SSLServer>([&certificates](SSL_CTX& context) {
          return SSL_CTX_use_certificate(&context, certificates.serverCertificate()) == 1 &&
                 SSL_CTX_use_PrivateKey(&context, certificates.serverKey()) == 1;
        }) {}
  /// The address of `path` on this server under the host name `host`.
  [[nodiscard]] std::string url(const std::string& path,
                                const std::string& host = "localhost") const {
    return "https://" + host + ":" + std::to_string(port()) + path;
  }
};

/// A plain HTTP server, which a client that speaks only https must never reach.
class LocalHttpServer : public LocalServer<httplib::Server> {
 public:
  [[nodiscard]] std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port()) + path;
  }
};

}  // namespace fakes
