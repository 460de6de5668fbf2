#include "documents/store/document_records.h"

#include "documents/store/document.h"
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

void AzzeraStatoDocumentoAttivo() {
  LiberaRigheDoc();
  DocumentoCorrente = Documento();
}

namespace {

// One row of the type table; an unknown type takes the quote's values after its warning.
struct VoceTipoDoc {
  int tipo;
  const char* sigla;
  char lettera;
  int baseBlocco;
};

constexpr VoceTipoDoc TabellaTipiDoc[] = {
    {1, "FT", 'F', 103}, {30, "FT", 'V', 103}, {2, "DT", 'D', 155}, {3, "OC", 'O', 205},
    {4, "PR", 'P', 180}, {5, "FF", 'U', 230},  {6, "DF", 'Q', 255}, {7, "OF", 'R', 280},
};

const VoceTipoDoc* VoceTipoAttivo() {
  for (const VoceTipoDoc& v : TabellaTipiDoc)
    if (v.tipo == TipoDocAttivo) return &v;
  return nullptr;
}

// The wrong-type line goes only to the debug-messages file: the user sees nothing, the
// caller goes on with its fallback.
void ScriviAvvisoTipo(const QString& variante, const QString& fallback) {
  AccodaRigaLog(QStringLiteral("Attenzione! Il tipo documento non corrisponde (") + variante +
                    QString::number(TipoDocAttivo) + QLatin1Char(' ') + fallback + QLatin1Char(')'),
                PercorsoFileSys(FileDebugMess), 1);
}

}  // namespace

bool TipoDocInInsieme(const InsiemeTipiDoc& insieme) {
  if (TipoDocAttivo < 0 || TipoDocAttivo > 255) return false;
  return insieme.bit.test(static_cast<std::size_t>(TipoDocAttivo));
}

bool DocDiVendita() {
  return TipoDocInInsieme(TipiDocVendita);
}
bool DocDiAcquisto() {
  return TipoDocInInsieme(TipiDocAcquisto);
}
bool DocEmesso() {
  return TipoDocInInsieme(TipiDocEmessi);
}
bool DocTipoFattura() {
  return FormatoElettronicoTuttiOk || TipoDocInInsieme(TipiDocFatture);
}

QString SiglaTipoDoc() {
  if (const VoceTipoDoc* v = VoceTipoAttivo()) return QString::fromLatin1(v->sigla);
  return AvvisoTipoNonCorrispondenteTesto(QStringLiteral("PR"));
}

QChar LetteraTipoDoc() {
  if (const VoceTipoDoc* v = VoceTipoAttivo()) return QLatin1Char(v->lettera);
  return AvvisoTipoNonCorrispondenteLettera(QLatin1Char('P'));
}

int BaseBloccoTipoDoc() {
  if (const VoceTipoDoc* v = VoceTipoAttivo()) return v->baseBlocco;
  return AvvisoTipoNonCorrispondente(180);
}

int AvvisoTipoNonCorrispondente(int n) {
  ScriviAvvisoTipo(QStringLiteral("T="), QStringLiteral("n=") + QString::number(n));
  return n;
}

QChar AvvisoTipoNonCorrispondenteLettera(QChar c) {
  ScriviAvvisoTipo(QStringLiteral("T2="), QStringLiteral("c=") + c);
  return c;
}

QString AvvisoTipoNonCorrispondenteTesto(const QString& s) {
  ScriviAvvisoTipo(QStringLiteral("T3="), QStringLiteral("s=") + s);
  return s;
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
