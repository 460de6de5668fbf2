/*
 * Tests a document, its header and rows, and the setup of the articles registry, then warns the
 * user, asks whether to go on or hands back a result. The plain warnings just show a message,
 * while ControllaCampiImpegnato can switch off a global setting and AttendiDocumentoLibero can
 * move the document to another number. Many outcomes depend on settings held in globals, so the
 * same document can give another answer once these change. The checks don't call one another, so
 * each can be used alone.
 */
#include "documents/store/texts/document_checks.h"

#include "documents/store/document.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_records.h"
#include "documents/store/texts/header_texts.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/globals.h"
#include "foundation/multiuser/named_locks.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/field_catalogue.h"
#include "registry/values/field_queries.h"

namespace qo {

namespace {

// A field of the articles registry named in a message: its number, " - " and default name.
QString EtichettaCampoArticoli(int numero) {
  return QString::number(numero) + QStringLiteral(" - ") + NomeCampoArticoloPredefinito(numero);
}

// "La Fattura N.12.", "Il DdT N.4/B.": the document in the lock questions.
QString FraseDocumento(const Documento& doc) {
  const int tipo = doc.Tipo;
  // The article is split so that the noun can elide: "L" is completed by "a Fattura" or "'Ordine",
  // "I" by "l DdT" or "l Documento". A type added to one set must be added to the matching one
  // below.
  QString frase = TipoDocInInsieme(tipo, {1, 3, 5, 7}) ? QStringLiteral("L") : QStringLiteral("I");
  if (TipoDocInInsieme(tipo, {1, 5}))
    frase += QStringLiteral("a Fattura");
  else if (TipoDocInInsieme(tipo, {2, 6}))
    frase += QStringLiteral("l DdT");
  else if (TipoDocInInsieme(tipo, {3, 7}))
    frase += QStringLiteral("'Ordine");
  else
    frase += QStringLiteral("l Documento");
  const QString serie =
      doc.Bollettario > 0 ? QStringLiteral("/") + LetteraBollettario(doc.Bollettario) : QString();
  return frase + QStringLiteral(" N.") + QString::number(doc.Numero) + serie + QLatin1Char('.');
}

}  // namespace

// Rows with zero quantity are skipped, so a text-only row without a price doesn't count. No rows
// gives false.
bool EsisteRigaSenzaPrezzo(const RigheDocumento& righe) {
  for (const ARTC& riga : righe)
    if (DiversoDaZero(riga.REC.QTA1) && UgualeAZero(riga.REC.PRZ)) return true;
  return false;
}

void AvvisoArticoloNonInAnagrafica(const QString& codice, const QString& descrizione) {
  if (!SegnalaGiacenzaNegativa || TestoVuoto(codice) || TestoVuoto(descrizione)) return;
  AvvisaTreParti(QStringLiteral("L’articolo ("),
                 codice + QLatin1Char(' ') + descrizione + QLatin1Char(' '),
                 QStringLiteral(") non è in anagrafica"));
}

void AvvisoClienteSenzaPiva(bool avvisa, int tipo, int anno, const Rec_TestFatt2v& t) {
  // Either number is enough to stay silent: a 2009 invoice with just the tax code gives no
  // warning, nor does one of 2008 with neither.
  if (!avvisa || anno <= 2008 || tipo != TipoDocFattura || !TestoVuoto(t.PartitaIva) ||
      !TestoVuoto(t.CodiceFisc) || ControlloPartitaIva != 1)
    return;
  AvvisaTreParti(QStringLiteral("Cliente ("), NomeIntestatarioDoc(t),
                 QStringLiteral(") senza Partita IVA e/o Codice Fiscale"));
}

bool TaglieColoriAttive() {
  return (InserimentoTaglieColori == 1 || InserimentoTaglieColori == 2) &&
         (NumCampoAttivo(ArchivioArticoli, 50) >= 1 || NumCampoAttivo(ArchivioArticoli, 51) >= 1);
}

void ImpostaCampoQtaArticoli() {
  // Must come before the lookup below, whose result is used directly as an index into DatiCampi.
  if (!CampoAttivoValido(ArchivioArticoli, 22)) return;
  INF_CAMPI& campo = ArchivioArticoli->DatiCampi[NumCampoAttivo(ArchivioArticoli, 22)];
  campo.NUMOK = 1;
  campo.ARRNM = CodFormatoQuantita;
}

void ControllaCampiImpegnato() {
  if (!QtaImpegnataOk) return;
  const QString virgolette = QStringLiteral("\"");
  const QString coda = QStringLiteral(".  Vuoi continuare a gestire l’impegnato");
  bool continua = true;
  // Field 68 is tested first and alone, so at most one question is asked. Of 47 and 49 one active
  // field suffices; the second question needs both missing.
  if (!CampoAttivoValido(ArchivioArticoli, 68)) {
    continua = ConfermaTreParti(QStringLiteral("Attenzione! Non è assegnato il campo "),
                                virgolette + EtichettaCampoArticoli(68) + virgolette, coda);
  } else if (!CampoAttivoValido(ArchivioArticoli, 47) && !CampoAttivoValido(ArchivioArticoli, 49)) {
    continua = ConfermaTreParti(
        QStringLiteral("Attenzione! Non sono assegnati correttamente i campi "),
        virgolette + EtichettaCampoArticoli(47) + virgolette + QStringLiteral(" e ") + virgolette +
            EtichettaCampoArticoli(49) + virgolette,
        coda);
  }
  // Refusing turns the handling off for every later reader of this global, and a further call then
  // returns at once.
  if (!continua) QtaImpegnataOk = false;
}

// Returns true once the lock is obtained, or at once outside network mode; false on a lock network
// error or when the user declines. Both doc and nomeBlocco belong to the caller and may come back
// changed.
bool AttendiDocumentoLibero(Documento& doc, QString& nomeBlocco, bool successivo) {
  if (!ModoRete) return true;
  for (;;) {
    if (GestBloccoNominato(nomeBlocco, 1)) return true;
    if (ErroreReteBlocchiNominati) return false;
    const QString occupato = QStringLiteral(" risulta occupato dalla postazione N° ");
    if (successivo) {
      if (!ConfermaTreParti(FraseDocumento(doc) + occupato, OccupanteBloccoNominato,
                            QStringLiteral(".\r\n Vuoi inserire il documento successivo libero?")))
        return false;
      ++doc.Numero;
      // The name must follow the new number, or the next pass would ask for the busy lock again:
      // with 12 taken, the loop goes on with 13.
      nomeBlocco = ChiaveDocTesto(doc);
    } else if (!ConfermaTreParti(FraseDocumento(doc) + occupato, OccupanteBloccoNominato,
                                 QStringLiteral(". Riprovo?"))) {
      return false;
    }
  }
}

void ControllaSegniNotaCredito(const Documento& doc) {
  const Rec_TestFatt2v& t = doc.Testata.REC;
  if (!t.NotaCreditoOk) return;
  // A zero total falls back on quantities, which catches unpriced rows: quantities 2 and -3 sum to
  // -1 and warn.
  if (!(t.TOT_FATTURA < -0.01 ||
        (UgualeAZero(t.TOT_FATTURA) && SommaQuantitaRighe(doc.Righe) < -0.001)))
    return;
  if (TipoDocInInsieme(doc.Tipo, TipiDocFatture))
    AvvisaTradotto(
        QStringLiteral("Nelle Note di Credito gli Importi non devono essere inseriti in negativo"));
  else if (TipoDocInInsieme(doc.Tipo, TipiDocDdt))
    AvvisaTradotto(
        QStringLiteral("Nei DdT di Reso gli Importi o le quantità non vanno inserite in negativo"));
}

// A positive setting overrides the type; with zero or less, orders give 3, quotes 4 and the rest
// 1.
int CriterioDuplicatiDoc(int tipo) {
  if (CriterioDuplicati > 0) return CriterioDuplicati;
  if (TipoDocInInsieme(tipo, {TipoDocOrdineCliente, TipoDocOrdineFornitore})) return 3;
  if (tipo == TipoDocPreventivo) return 4;
  return 1;
}

}  // namespace qo
