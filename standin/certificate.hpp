#pragma once

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>
#include <string>

namespace standin {

/// A self-signed certificate for localhost, 127.0.0.1 and ::1 with its private key, made anew at
/// every start so that no key is ever stored.
struct Certificate {
  std::unique_ptr<X509, decltype(&X509_free)> cert{nullptr, X509_free};
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key{nullptr, EVP_PKEY_free};
  std::string pem;  ///< The certificate alone, for the client to trust.
};

/// Throws std::runtime_error when OpenSSL cannot make it.
[[nodiscard]] Certificate makeCertificate();

}  // namespace standin
