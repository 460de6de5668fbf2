#pragma once

// Signed electronic invoices (".p7m"): the signed-data structure around the XML, in DER, PEM
// or S/MIME form, read through OpenSSL's CMS routines. TPKCS7 opens a file, hands out its
// signed content, verifies its signatures and lists the certificates it carries;
// TX509Certificate shows one certificate. Failures are thrown as EOpenSSL with a message and
// the library's error; Open alone reports an unreadable file through Pkcs7CaricatoOk.

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <memory>
#include <stdexcept>
#include <vector>

struct CMS_ContentInfo_st;
struct x509_st;
struct bio_st;

namespace qo {

enum class TEncoding { Auto, PEM, DER, SMIME, NETSCAPE, PKCS12 };

class EOpenSSL : public std::runtime_error {
 public:
  explicit EOpenSSL(const QString& messaggio);
  QString Messaggio() const { return messaggio_; }
  unsigned long OpenSSLError = 0;
  QString OpenSSLErrorMessage;

 private:
  QString messaggio_;
};

// Set by TPKCS7::Open when it read a signed structure; cleared at the start of every Open.
extern bool Pkcs7CaricatoOk;
void AzzeraStatoFileFirmati();

// The library's algorithms and error texts loaded (once; later calls do nothing).
void InizializzaOpenSSL();

// The bytes of a signed file sent as Base64 text: every character of the Base64 alphabet
// (blanks and line ends aside), else empty; with blocchiInteri the text must also be whole
// groups of four characters.
QByteArray DecodificaBase64Firmato(const QByteArray& dati, bool blocchiInteri);

// An ASN.1 time (UTCTime or GeneralizedTime) as it is written, zone suffix ignored.
QDateTime LeggiDataAsn1(int tipo, const QByteArray& testo);

class TX509Certificate {
 public:
  TX509Certificate() = default;
  explicit TX509Certificate(x509_st* certificato);  // takes the handle
  ~TX509Certificate();
  TX509Certificate(const TX509Certificate&) = delete;
  TX509Certificate& operator=(const TX509Certificate&) = delete;

  QString Issuer() const;
  QString Subject() const;
  QString SerialNumber() const;
  QDateTime NotBefore() const;
  QDateTime NotAfter() const;
  QString Text() const;
  QString AsBase64() const;
  void LoadFromFile(const QString& nomeFile, TEncoding codifica = TEncoding::Auto);
  // The certificate verifies against the CA certificates given.
  bool IsTrusted(const std::vector<const TX509Certificate*>& autorita) const;
  x509_st* Handle() const { return certificato_; }

 private:
  x509_st* certificato_ = nullptr;
};

class TPKCS7 {
 public:
  TPKCS7() = default;
  ~TPKCS7();
  TPKCS7(const TPKCS7&) = delete;
  TPKCS7& operator=(const TPKCS7&) = delete;

  // Reads the file as DER, then PEM, then S/MIME (or only the encoding set); an unreadable
  // file leaves the object empty.
  void Open(const QString& nomeFile);
  // The same from bytes in memory.
  void OpenDati(const QByteArray& dati);
  bool Aperto() const { return cms_ != nullptr; }
  // The signed content, without checking the signature.
  QByteArray Content();
  void SaveContent(const QString& nomeFile);
  // Every signature verifies against its signer's certificate (the chain is not checked).
  bool VerifyData();
  void Save(const QString& nomeFile, TEncoding codifica = TEncoding::DER);

  int CountCertificate() const;
  std::unique_ptr<TX509Certificate> getCert(int i) const;
  TEncoding Encoding = TEncoding::Auto;

 private:
  void ControllaContenuto() const;
  CMS_ContentInfo_st* cms_ = nullptr;
  bio_st* distaccato_ = nullptr;
};

}  // namespace qo
