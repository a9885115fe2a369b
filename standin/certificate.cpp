/*
 * Makes a new P-256 key and a certificate signed with that same key, then returns both with the
 * certificate's PEM text. The steps run in one line: key, fields, extensions, signature, export.
 * The signature covers the fields and extensions, so they must all be in place before it. A failed
 * step goes through check, which throws, and the unique_ptrs then release what they hold.
 */
#include "standin/certificate.hpp"

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/ec.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <stdexcept>

namespace standin {
namespace {

constexpr long kValidSeconds = 30L * 24 * 3600;
constexpr long kClockSlackSeconds = 3600;  // Valid from an hour ago, for clocks a little behind.
constexpr const char* kNames = "DNS:localhost,IP:127.0.0.1,IP:::1";

void check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("certificate: ") + what);
}

// The certificate stands as both issuer and subject in the context, as it signs itself. For the
// subject key identifier, the value hash is worked out from the subject's public key, so
// X509_set_pubkey must run before that call. X509_add_ext stores a copy, which is why the local
// extension is freed here.
void addExtension(X509* cert, int nid, const char* value) {
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
  check(extension != nullptr && X509_add_ext(cert, extension, -1) == 1, "extension");
  X509_EXTENSION_free(extension);
}

}  // namespace

Certificate makeCertificate() {
  Certificate made;
  made.key.reset(EVP_EC_gen("P-256"));
  check(made.key != nullptr, "key");
  made.cert.reset(X509_new());
  X509* cert = made.cert.get();
  // The field value 2 means X.509 version 3, the version that allows extensions.
  check(cert != nullptr && X509_set_version(cert, 2) == 1, "version");

  std::unique_ptr<BIGNUM, decltype(&BN_free)> serial(BN_new(), BN_free);
  check(serial && BN_rand(serial.get(), 64, BN_RAND_TOP_ANY, BN_RAND_BOTTOM_ANY) == 1, "serial");
  check(BN_to_ASN1_INTEGER(serial.get(), X509_get_serialNumber(cert)) != nullptr, "serial");
  check(X509_gmtime_adj(X509_getm_notBefore(cert), -kClockSlackSeconds) != nullptr, "dates");
  check(X509_gmtime_adj(X509_getm_notAfter(cert), kValidSeconds) != nullptr, "dates");

  X509_NAME* name = X509_get_subject_name(cert);
  check(X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("localhost"), -1, -1,
                                   0) == 1,
        "name");
  check(X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("Noodleboop stand-in"),
                                   -1, -1, 0) == 1,
        "name");
  // Copies the subject as it is now, so both name entries must be added first.
  check(X509_set_issuer_name(cert, name) == 1, "issuer");
  check(X509_set_pubkey(cert, made.key.get()) == 1, "public key");
  addExtension(cert, NID_basic_constraints, "critical,CA:TRUE");
  addExtension(cert, NID_key_usage, "critical,digitalSignature,keyCertSign");
  addExtension(cert, NID_ext_key_usage, "serverAuth");
  addExtension(cert, NID_subject_alt_name, kNames);
  addExtension(cert, NID_subject_key_identifier, "hash");
  check(X509_sign(cert, made.key.get(), EVP_sha256()) > 0, "signature");

  std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), BIO_free);
  check(bio && PEM_write_bio_X509(bio.get(), cert) == 1, "PEM");
  char* data = nullptr;
  // data points into memory owned by bio and has no terminator, so the text is copied by length
  // before bio goes.
  const long length = BIO_get_mem_data(bio.get(), &data);
  made.pem.assign(data, static_cast<std::size_t>(length));
  return made;
}

}  // namespace standin
