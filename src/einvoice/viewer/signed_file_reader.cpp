/*
 * Opens signed-data structures through OpenSSL, hands out their content and certificates, and
 * converts the Base64 text and ASN.1 times that go with them. Bytes enter TPKCS7 by Open or
 * OpenDati, which must succeed before the calls that need a structure; ControllaContenuto stands
 * in front of both reading and verifying. Certificates leave as separate TX509Certificate objects
 * that hold their own reference. Failures travel as EOpenSSL, which empties OpenSSL's error queue
 * as it is built, while the outcome of the latest opening is kept in a global flag.
 */
#include "einvoice/viewer/signed_file_reader.h"

#include "platform/file_io.h"

#include <openssl/asn1.h>
#include <openssl/bio.h>
#include <openssl/pem.h>
// cms.h declares its PEM routines only when pem.h came first.
#include <openssl/cms.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/objects.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

namespace qo {

// One flag for the whole program, not one per TPKCS7: it tells the outcome of the latest Open or
// OpenDati on whichever object made it, so read it before another file is opened.
bool Pkcs7CaricatoOk = false;

void AzzeraStatoFileFirmati() { Pkcs7CaricatoOk = false; }

// Takes the newest entry of the error queue and then clears the queue, so a later exception can't
// report this failure again. Build it before other OpenSSL calls change the queue; with an empty
// queue the code stays 0 and the text empty.
EOpenSSL::EOpenSSL(const QString& messaggio)
    : std::runtime_error(messaggio.toStdString()), messaggio_(messaggio) {
  OpenSSLError = ERR_peek_last_error();
  if (OpenSSLError != 0) {
    char testo[256] = {};
    ERR_error_string_n(OpenSSLError, testo, sizeof testo);
    OpenSSLErrorMessage = QString::fromLatin1(testo);
  }
  ERR_clear_error();
}

void InizializzaOpenSSL() {
  OPENSSL_init_crypto(OPENSSL_INIT_ADD_ALL_CIPHERS | OPENSSL_INIT_ADD_ALL_DIGESTS |
                          OPENSSL_INIT_LOAD_CRYPTO_STRINGS,
                      nullptr);
}

namespace {

// Reads two digits at i as a number, "47" giving 4 * 10 + 7 = 47; a missing or non-digit character
// throws.
int DuePosizioni(const QByteArray& t, int i) {
  if (i + 1 >= t.size() || !std::isdigit(static_cast<unsigned char>(t[i])) ||
      !std::isdigit(static_cast<unsigned char>(t[i + 1])))
    throw EOpenSSL(QStringLiteral("Invalid ASN1 date format (invalid char)."));
  return (t[i] - '0') * 10 + (t[i + 1] - '0');
}

// Seconds may be left out of the text, so anything but two digits here counts as 0 instead of
// throwing: in "2403150930Z" position 10 holds the "Z".
int SecondiFacoltativi(const QByteArray& t, int i) {
  if (i + 1 < t.size() && std::isdigit(static_cast<unsigned char>(t[i])) &&
      std::isdigit(static_cast<unsigned char>(t[i + 1])))
    return (t[i] - '0') * 10 + (t[i + 1] - '0');
  return 0;
}

QDateTime DataAsn1(const ASN1_TIME* t) {
  if (t == nullptr) return QDateTime();
  return LeggiDataAsn1(ASN1_STRING_type(t),
                       QByteArray(reinterpret_cast<const char*>(ASN1_STRING_get0_data(t)),
                                  ASN1_STRING_length(t)));
}

// The pointer from BIO_get_mem_data belongs to the BIO, so the text is copied into a QString while
// the BIO is still alive.
QString TestoBio(BIO* bio) {
  char* dati = nullptr;
  const long n = BIO_get_mem_data(bio, &dati);
  return QString::fromUtf8(dati, static_cast<int>(n));
}

// Lets a unique_ptr release the BIO on each way out of a function, thrown exceptions included.
struct BioLibero {
  void operator()(BIO* b) const { BIO_free(b); }
};
using BioPtr = std::unique_ptr<BIO, BioLibero>;

}  // namespace

// Blanks are dropped before the length is tested, so line breaks don't count: "QUJD", a line end
// and "RA==" make 8 characters and decode to "ABCD". An empty result stands for refused text as
// well as for nothing to decode.
QByteArray DecodificaBase64Firmato(const QByteArray& dati, bool blocchiInteri) {
  QByteArray compatto;
  compatto.reserve(dati.size());
  for (const char c : dati) {
    if (c == '\r' || c == '\n' || c == ' ' || c == '\t') continue;
    const bool alfabeto = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                          (c >= '0' && c <= '9') || c == '+' || c == '/' || c == '=';
    if (!alfabeto) return {};
    compatto += c;
  }
  if (compatto.isEmpty() || (blocchiInteri && compatto.size() % 4 != 0)) return {};
  // The alphabet test above lets "=" through at any position; the strict option makes the decoder
  // refuse misplaced padding instead of skipping it.
  auto esito = QByteArray::fromBase64Encoding(compatto, QByteArray::AbortOnBase64DecodingErrors);
  return esito ? *esito : QByteArray();
}

// Both forms differ just in the year, after which i points at the month. "240315093000Z" as
// UTCTime gives year 2024, i = 2, then 15 March, 09:30:00. Wrong characters throw, but a month of
// 13 passes the digit checks and yields an invalid QDateTime.
QDateTime LeggiDataAsn1(int tipo, const QByteArray& testo) {
  const QByteArray t = testo.left(15);
  int anno = 0, i = 0;
  if (tipo == V_ASN1_UTCTIME) {
    if (t.size() < 10) throw EOpenSSL(QStringLiteral("Invalid ASN1 UTC date format (too short)."));
    const int yy = DuePosizioni(t, 0);
    // Two-digit years pivot at 50: 49 becomes 1900 + 49 + 100 = 2049, while 50 stays 1950.
    anno = yy + 1900 + (yy < 50 ? 100 : 0);
    i = 2;
  } else if (tipo == V_ASN1_GENERALIZEDTIME) {
    if (t.size() < 12)
      throw EOpenSSL(QStringLiteral("Invalid ASN1 generic date format (too short)."));
    anno = DuePosizioni(t, 0) * 100 + DuePosizioni(t, 2);
    i = 4;
  } else {
    throw EOpenSSL(QStringLiteral("Invalid ASN1 date format."));
  }
  const int mese = DuePosizioni(t, i);
  const int giorno = DuePosizioni(t, i + 2);
  const int ora = DuePosizioni(t, i + 4);
  const int minuto = DuePosizioni(t, i + 6);
  const int secondo = SecondiFacoltativi(t, i + 8);
  return QDateTime(QDate(anno, mese, giorno), QTime(ora, minuto, secondo));
}

// --- Certificates.

TX509Certificate::TX509Certificate(X509* certificato) : certificato_(certificato) {}

// Drops this object's single reference; X509_free accepts null, so an empty object needs no test.
TX509Certificate::~TX509Certificate() { X509_free(certificato_); }

QString TX509Certificate::Issuer() const {
  if (certificato_ == nullptr) return QString();
  char testo[1024] = {};
  X509_NAME_oneline(X509_get_issuer_name(certificato_), testo, sizeof testo);
  return QString::fromUtf8(testo);
}

QString TX509Certificate::Subject() const {
  if (certificato_ == nullptr) return QString();
  char testo[1024] = {};
  X509_NAME_oneline(X509_get_subject_name(certificato_), testo, sizeof testo);
  return QString::fromUtf8(testo);
}

QString TX509Certificate::SerialNumber() const {
  if (certificato_ == nullptr) return QString();
  const ASN1_INTEGER* s = X509_get0_serialNumber(certificato_);
  QString r;
  const unsigned char* d = ASN1_STRING_get0_data(s);
  for (int i = 0; i < ASN1_STRING_length(s) && i < 21 && d[i] != 0; ++i)
    r += QChar::fromLatin1(static_cast<char>(d[i]));
  return r;
}

QDateTime TX509Certificate::NotBefore() const {
  return certificato_ == nullptr ? QDateTime() : DataAsn1(X509_get0_notBefore(certificato_));
}

QDateTime TX509Certificate::NotAfter() const {
  return certificato_ == nullptr ? QDateTime() : DataAsn1(X509_get0_notAfter(certificato_));
}

QString TX509Certificate::Text() const {
  if (certificato_ == nullptr) return QString();
  BioPtr bio(BIO_new(BIO_s_mem()));
  X509_print(bio.get(), certificato_);
  return TestoBio(bio.get());
}

// The result is PEM text, with its BEGIN and END lines, limited to 4096 characters.
QString TX509Certificate::AsBase64() const {
  if (certificato_ == nullptr) return QString();
  BioPtr bio(BIO_new(BIO_s_mem()));
  if (PEM_write_bio_X509(bio.get(), certificato_) != 1) return QString();
  return TestoBio(bio.get()).left(4096);
}

// With Auto the formats are tried as DER, PEM and PKCS12 until one gives a certificate; a named
// encoding gets a single attempt. An encoding with no branch here, such as NETSCAPE, ends in the
// final exception.
void TX509Certificate::LoadFromFile(const QString& nomeFile, TEncoding codifica) {
  if (codifica == TEncoding::SMIME) throw EOpenSSL(QStringLiteral("Bad certificate encoding."));
  QByteArray dati;
  if (!platform::LeggiFileIntero(platform::TrovaPercorso(nomeFile), dati))
    throw EOpenSSL(QStringLiteral("Unable to read certificate file"));
  BioPtr bio(BIO_new_mem_buf(dati.constData(), static_cast<int>(dati.size())));
  if (!bio) throw EOpenSSL(QStringLiteral("Error creating BIO."));
  X509* c = nullptr;
  const bool autom = codifica == TEncoding::Auto;
  if (autom || codifica == TEncoding::DER) {
    c = d2i_X509_bio(bio.get(), nullptr);
    // The failed attempt has consumed bytes; rewinding this read-only buffer lets the next format
    // start from the first byte.
    if (c == nullptr && autom) BIO_reset(bio.get());
  }
  if (c == nullptr && (autom || codifica == TEncoding::PEM)) {
    c = PEM_read_bio_X509_AUX(bio.get(), nullptr, nullptr, nullptr);
    if (c == nullptr && autom) BIO_reset(bio.get());
  }
  if (c == nullptr && (autom || codifica == TEncoding::PKCS12)) {
    PKCS12* p12 = d2i_PKCS12_bio(bio.get(), nullptr);
    if (p12 != nullptr) {
      EVP_PKEY* chiave = nullptr;
      // No password is passed, so a container protected by one leaves c null and ends in the
      // exception below. The private key comes out along with the certificate and is freed at
      // once.
      PKCS12_parse(p12, nullptr, &chiave, &c, nullptr);
      EVP_PKEY_free(chiave);
      PKCS12_free(p12);
    }
  }
  if (c == nullptr)
    throw EOpenSSL(QStringLiteral("Unable to read certificate from file ") + nomeFile +
                   QLatin1Char('.'));
  // The old certificate is released after the new one has been read, so a failed load leaves the
  // object as it was.
  X509_free(certificato_);
  certificato_ = c;
}

// Builds a temporary store from the given authorities and verifies against it. A null or empty
// entry in the list throws instead of being skipped; a certificate that doesn't verify gives
// false.
bool TX509Certificate::IsTrusted(const std::vector<const TX509Certificate*>& autorita) const {
  X509_STORE* archivio = X509_STORE_new();
  if (archivio == nullptr) throw EOpenSSL(QStringLiteral("Error creating X509_STORE."));
  for (const TX509Certificate* a : autorita)
    if (a == nullptr || a->certificato_ == nullptr ||
        X509_STORE_add_cert(archivio, a->certificato_) != 1) {
      // The store is a raw handle, so it must be freed by hand before each throw.
      X509_STORE_free(archivio);
      throw EOpenSSL(QStringLiteral("Unable to store X.509 cetrtificate."));
    }
  X509_STORE_CTX* contesto = X509_STORE_CTX_new();
  if (contesto == nullptr || X509_STORE_CTX_init(contesto, archivio, certificato_, nullptr) != 1) {
    X509_STORE_CTX_free(contesto);
    X509_STORE_free(archivio);
    throw EOpenSSL(QStringLiteral("Error creating X509_STORE_CTX."));
  }
  // X509_verify_cert can also return a negative value on error, hence the comparison with 1 rather
  // than a plain truth test.
  const bool ok = X509_verify_cert(contesto) == 1;
  X509_STORE_CTX_free(contesto);
  X509_STORE_free(archivio);
  ERR_clear_error();
  return ok;
}

// --- Signed files.

TPKCS7::~TPKCS7() {
  CMS_ContentInfo_free(cms_);
  BIO_free(distaccato_);
}

void TPKCS7::Open(const QString& nomeFile) {
  Pkcs7CaricatoOk = false;
  QByteArray dati;
  // An unreadable file becomes empty data, which no format accepts: the object ends up closed and
  // the flag false, without an exception.
  if (!platform::EsisteFile(nomeFile) || !platform::LeggiFileIntero(platform::TrovaPercorso(nomeFile), dati))
    dati.clear();
  OpenDati(dati);
}

void TPKCS7::OpenDati(const QByteArray& dati) {
  Pkcs7CaricatoOk = false;
  // The previous handles are freed and set to null before anything can throw, so a failure below
  // leaves an empty object and no dangling pointer.
  CMS_ContentInfo_free(cms_);
  cms_ = nullptr;
  BIO_free(distaccato_);
  distaccato_ = nullptr;
  // The BIO reads straight from dati without copying, so the array must outlive it.
  BioPtr bio(BIO_new_mem_buf(dati.constData(), static_cast<int>(dati.size())));
  if (!bio) throw EOpenSSL(QStringLiteral("Unable to create a file handle."));
  const bool autom = Encoding == TEncoding::Auto;
  if (autom || Encoding == TEncoding::DER) {
    cms_ = d2i_CMS_bio(bio.get(), nullptr);
    if (cms_ == nullptr && autom) BIO_reset(bio.get());
  }
  if (cms_ == nullptr && (autom || Encoding == TEncoding::PEM)) {
    cms_ = PEM_read_bio_CMS(bio.get(), nullptr, nullptr, nullptr);
    if (cms_ == nullptr && autom) BIO_reset(bio.get());
  }
  if (cms_ == nullptr && (autom || Encoding == TEncoding::SMIME))
    cms_ = SMIME_read_CMS(bio.get(), &distaccato_);
  // Formats that didn't match leave errors in the queue even when a later one succeeds; clearing
  // them keeps them out of the next EOpenSSL.
  ERR_clear_error();
  Pkcs7CaricatoOk = cms_ != nullptr;
}

// The type is tested before the content and the signers, since those questions make sense for
// signed data alone. A structure that carries certificates but no signer is refused too.
void TPKCS7::ControllaContenuto() const {
  if (cms_ == nullptr) throw EOpenSSL(QStringLiteral("No PKCS7 content."));
  if (OBJ_obj2nid(CMS_get0_type(cms_)) != NID_pkcs7_signed)
    throw EOpenSSL(QStringLiteral("Wrong PKCS7 format."));
  if (CMS_is_detached(cms_) && distaccato_ == nullptr)
    throw EOpenSSL(QStringLiteral("PKCS7 has no content."));
  STACK_OF(CMS_SignerInfo)* firmatari = CMS_get0_SignerInfos(cms_);
  if (firmatari == nullptr || sk_CMS_SignerInfo_num(firmatari) <= 0)
    throw EOpenSSL(QStringLiteral("No signature data."));
}

QByteArray TPKCS7::Content() {
  ControllaContenuto();
  if (distaccato_ != nullptr) {
    BIO_reset(distaccato_);
    QByteArray r;
    char blocco[4097];
    int n = 0;
    while ((n = BIO_read(distaccato_, blocco, sizeof blocco)) > 0) r.append(blocco, n);
    BIO_reset(distaccato_);
    return r;
  }
  ASN1_OCTET_STRING** contenuto = CMS_get0_content(cms_);
  if (contenuto == nullptr || *contenuto == nullptr)
    throw EOpenSSL(QStringLiteral("PKCS7 has no content."));
  return QByteArray(reinterpret_cast<const char*>(ASN1_STRING_get0_data(*contenuto)),
                    ASN1_STRING_length(*contenuto));
}

void TPKCS7::SaveContent(const QString& nomeFile) {
  // The content is fetched first, so a structure that fails the checks throws before the output
  // file is touched.
  const QByteArray contenuto = Content();
  QString motivo;
  if (!platform::SalvaFileIntero(nomeFile, contenuto, &motivo))
    throw EOpenSSL(QStringLiteral("Error creating output file."));
}

bool TPKCS7::VerifyData() {
  ControllaContenuto();
  if (distaccato_ != nullptr) BIO_reset(distaccato_);
  // With no extra certificates passed, signers are looked up among those inside the structure. The
  // flags skip the chain check, which is why no store is needed, and keep the content bytes from
  // being translated as text. A bad signature returns false, whereas a missing or unsuitable
  // structure throws earlier.
  const int ok = CMS_verify(cms_, nullptr, nullptr, distaccato_, nullptr,
                            CMS_NO_SIGNER_CERT_VERIFY | CMS_BINARY);
  if (distaccato_ != nullptr) BIO_reset(distaccato_);
  ERR_clear_error();
  return ok == 1;
}

// Encodes into memory before writing, so an encoding failure never reaches the file. Just the CMS
// structure is written; separately held S/MIME content isn't part of it.
void TPKCS7::Save(const QString& nomeFile, TEncoding codifica) {
  if (codifica != TEncoding::PEM && codifica != TEncoding::DER)
    throw EOpenSSL(QStringLiteral("Invalid output format."));
  if (cms_ == nullptr) throw EOpenSSL(QStringLiteral("No PKCS7 content."));
  BioPtr bio(BIO_new(BIO_s_mem()));
  const int ok = codifica == TEncoding::DER ? i2d_CMS_bio(bio.get(), cms_)
                                            : PEM_write_bio_CMS(bio.get(), cms_);
  if (ok != 1) throw EOpenSSL(QStringLiteral("Error writing output file."));
  char* dati = nullptr;
  const long n = BIO_get_mem_data(bio.get(), &dati);
  if (!platform::SalvaFileIntero(nomeFile, QByteArray(dati, static_cast<int>(n))))
    throw EOpenSSL(QStringLiteral("Error creating output file."));
}

int TPKCS7::CountCertificate() const {
  if (cms_ == nullptr) return 0;
  // CMS_get1_certs returns a new stack with a reference on each certificate, so both must be
  // released; it is null when there are none.
  STACK_OF(X509)* c = CMS_get1_certs(cms_);
  const int n = c == nullptr ? 0 : sk_X509_num(c);
  sk_X509_pop_free(c, X509_free);
  return n;
}

std::unique_ptr<TX509Certificate> TPKCS7::getCert(int i) const {
  if (cms_ == nullptr) return nullptr;
  STACK_OF(X509)* c = CMS_get1_certs(cms_);
  std::unique_ptr<TX509Certificate> r;
  if (c != nullptr && i >= 0 && i < sk_X509_num(c)) {
    X509* x = sk_X509_value(c, i);
    // The stack's references are dropped below, so the returned object needs its own; it then
    // stays valid after this TPKCS7 is reopened or destroyed.
    X509_up_ref(x);
    r = std::make_unique<TX509Certificate>(x);
  }
  sk_X509_pop_free(c, X509_free);
  return r;
}

}  // namespace qo
