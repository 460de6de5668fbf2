#include "documents/store/document_records.h"

#include "documents/store/document.h"
#include "documents/store/document_totals.h"
#include "documents/store/document_types.h"
#include "foundation/files/file_names.h"
#include "foundation/files/logs.h"
#include "foundation/settings/system_settings.h"

namespace qo {

namespace {

// The current document. Defined before the references below, in the same file, so that it
// exists before any of them is bound.
Documento DocumentoCorrente;

}  // namespace

Documento& DocumentoAttivo() {
  return DocumentoCorrente;
}

std::int32_t& TipoDocAttivo = DocumentoCorrente.Tipo;
std::int32_t& AnnoDocAttivo = DocumentoCorrente.Anno;
std::int32_t& NumDocAttivo = DocumentoCorrente.Numero;
FileRec_TestFatt2v& TestataDocAttiva = DocumentoCorrente.Testata;
FILEKEY_TESTFATT2f& ChiaveDocAttiva = DocumentoCorrente.Chiave;
ARTC*& RigheDocAttivo = DocumentoCorrente.Righe.Testa;
ARTC*& UltimaRigaDocAttivo = DocumentoCorrente.Righe.Coda;
bool& RiepilogoIvaIncompletoOk = DocumentoCorrente.RiepilogoIvaIncompleto;

void AzzeraStatoDocumentoAttivo() {
  LiberaRigheDoc();
  DocumentoCorrente = Documento();
}

namespace {

// The wrong-type line goes only to the debug-messages file: the user sees nothing, the
// caller goes on with its fallback.
void ScriviAvvisoTipo(const QString& variante, int tipo, const QString& fallback) {
  AccodaRigaLog(QStringLiteral("Attenzione! Il tipo documento non corrisponde (") + variante +
                    QString::number(tipo) + QLatin1Char(' ') + fallback + QLatin1Char(')'),
                PercorsoFileSys(FileDebugMess), 1);
}

}  // namespace

bool TipoDocInInsieme(const InsiemeTipiDoc& insieme) {
  return TipoDocInInsieme(TipoDocAttivo, insieme);
}

bool TipoDocInInsieme(int tipo, const InsiemeTipiDoc& insieme) {
  if (tipo < 0 || tipo > 255) return false;
  return insieme.bit.test(static_cast<std::size_t>(tipo));
}

bool DocDiVendita() {
  return DocDiVendita(TipoDocAttivo);
}
bool DocDiAcquisto() {
  return DocDiAcquisto(TipoDocAttivo);
}
bool DocEmesso() {
  return DocEmesso(TipoDocAttivo);
}
bool DocTipoFattura() {
  return DocTipoFattura(TipoDocAttivo);
}

QString SiglaTipoDoc() {
  return SiglaTipoDoc(TipoDocAttivo);
}

QChar LetteraTipoDoc() {
  return LetteraTipoDoc(TipoDocAttivo);
}

int BaseBloccoTipoDoc() {
  return BaseBloccoTipoDoc(TipoDocAttivo);
}

int AvvisoTipoNonCorrispondente(int n, int tipo) {
  ScriviAvvisoTipo(QStringLiteral("T="), tipo, QStringLiteral("n=") + QString::number(n));
  return n;
}

QChar AvvisoTipoNonCorrispondenteLettera(QChar c, int tipo) {
  ScriviAvvisoTipo(QStringLiteral("T2="), tipo, QStringLiteral("c=") + c);
  return c;
}

QString AvvisoTipoNonCorrispondenteTesto(const QString& s, int tipo) {
  ScriviAvvisoTipo(QStringLiteral("T3="), tipo, QStringLiteral("s=") + s);
  return s;
}

int AvvisoTipoNonCorrispondente(int n) {
  return AvvisoTipoNonCorrispondente(n, TipoDocAttivo);
}

QChar AvvisoTipoNonCorrispondenteLettera(QChar c) {
  return AvvisoTipoNonCorrispondenteLettera(c, TipoDocAttivo);
}

QString AvvisoTipoNonCorrispondenteTesto(const QString& s) {
  return AvvisoTipoNonCorrispondenteTesto(s, TipoDocAttivo);
}

void AzzeraRecRiga(Rec_DettFatt2v& rec) {
  rec = Rec_DettFatt2v();
  rec.IVA3 = IvaPredefinita;
}

void AzzeraRiga(ARTC& riga) {
  riga = ARTC();
  riga.REC.IVA3 = IvaPredefinita;
}

}  // namespace qo
