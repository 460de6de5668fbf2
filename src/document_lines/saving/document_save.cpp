#include "document_lines/saving/document_save.h"

#include "document_header/current_document.h"
#include "document_header/header_editor_window.h"
#include "document_header/header_store.h"
#include "document_header/party_binding.h"
#include "document_lines/editor/rows_editor_services.h"
#include "document_lines/editor/save_other_type_window.h"
#include "document_lines/grid/grid_to_rows.h"
#include "document_lines/posting/document_posting.h"
#include "document_lines/saving/editing_loop.h"
#include "document_lines/totals/editor_totals.h"
#include "documents/store/deposits.h"
#include "documents/store/document.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_io.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_numbering.h"
#include "documents/store/document_row_services.h"
#include "documents/store/document_totals.h"
#include "documents/store/files/document_lookups.h"
#include "documents/store/texts/document_checks.h"
#include "documents/types/document_type_parameters.h"
#include "einvoice/data/einvoice_document_data.h"
#include "einvoice/document_einvoice.h"
#include "foundation/dates/dates.h"
#include "foundation/files/transaction_journal.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/users/users.h"
#include "foundation/windows/messages/messages.h"
#include "foundation/windows/messages/missing_commands.h"
#include "warehouse/document_stock_services.h"

#include <QStringList>

#include <optional>

namespace qo {

namespace {

// A last-change time below this date value (March 2023) is not a real moment.
constexpr double DataValoreMinimaModifica = 45000.0;

// A variant of type 3 is being saved (the header's date check stays quiet for it).
bool SalvataggioAltroTipoInCorso = false;

bool OrdineNonContabilizzato(bool nonContabilizzato) {
  return nonContabilizzato && TipoDocInInsieme({TipoDocOrdineCliente, TipoDocOrdineFornitore}) &&
         AggiornaImpegnatoSpuntato() && GestioneImpegnatoAttiva();
}

// The committed quantities of the rows as stored, taken off (or put back): the stored rows are
// read into a document of their own, beside the rows in hand that the save is about to write.
void ImpegnatoRigheMemorizzate(bool incrementa) {
  Documento memorizzato;
  memorizzato.Tipo = TipoDocAttivo;
  memorizzato.Anno = AnnoDocAttivo;
  memorizzato.Bollettario = BollettarioCorrente();
  memorizzato.Numero = NumDocAttivo;
  memorizzato.Chiave = ChiaveDocAttiva;
  LeggiDettaglioDocumento(memorizzato, true, true, false);
  ChiaveDocAttiva.REC.NUMRECDETT3 = memorizzato.Chiave.REC.NUMRECDETT3;
  if (incrementa)
    IncrementaImpegnato(memorizzato);
  else
    DecrementaImpegnato(memorizzato);
}

// The type, year, series and number of a document.
ContestoDoc ContestoDiDocumento(const Documento& doc) {
  ContestoDoc contesto;
  contesto.TipoDoc = doc.Tipo;
  contesto.AnnoDoc = doc.Anno;
  contesto.Bollettario = doc.Bollettario;
  contesto.NumDoc = doc.Numero;
  return contesto;
}

// Items 7 and 8 of the e-invoice data text (items joined by "~", counted from 1) emptied.
void SvuotaDatiInvioFE() {
  QString& dati = TestataDocAttiva.REC.sFattutaPa;
  QStringList voci = dati.split(QLatin1Char('~'));
  for (int voce : {8, 7}) {
    if (voci.size() >= voce) voci[voce - 1].clear();
  }
  dati = voci.join(QLatin1Char('~'));
}

// The variant asks its answer: a confirmation, a series or a type; without it the document is
// saved as it is.
bool ConfermaVariante(int variante, const QString& paginaHelp) {
  switch (variante) {
    case 1:
      return ConfermaTradotto(QStringLiteral("Confermi salvataggio come nuovo doc."));
    case 2:
    case 4:
    case 5:
      return FinestreEditor().BollettarioSalvataggio();
    case 3:
      return SalvaDocumentoAltroTipo(paginaHelp);
    default:
      return false;
  }
}

// The numbering of the copy: the next number of its series; a duplicate (4, 5) keeps the
// source's number when that lies at or after it, or when the person prefers it.
void NumeraCopia(int variante, int numeroOrigine) {
  ProssimoNumeroDoc();
  if (variante != 4 && variante != 5) return;
  if (numeroOrigine >= NumDocAttivo ||
      ConfermaTradotto(QStringLiteral("Confermi salvataggio sul progressivo precedente ") +
                       QString::number(numeroOrigine) +
                       QStringLiteral(" invece del nuovo progressivo ") +
                       QString::number(NumDocAttivo)))
    NumDocAttivo = numeroOrigine;
}

// The output the person asked for with the save, on the document just saved as the editor
// holds it (its series that of its type); a part of it not built yet is told, naming the
// command that asked for it.
void OutputDopoSalvataggio(int passo) {
  FinestreDocumento& finestre = FinestreEditor();
  if (passo >= 30 && passo <= 39) {
    EseguiComandoAvvisando(QStringLiteral("Stampa..."),
                           [&finestre] { finestre.UscitaSalvato(CopiaDocumentoAttivo(), 1, 1); });
  } else if (passo >= 40) {
    EseguiComandoAvvisando(
        TipoInvioDocXml ? QStringLiteral("Invio -> pec") : QStringLiteral("Firma"), [&finestre] {
          if (!TipoInvioDocXml)
            finestre.FirmaXml(1);
          else if (ContabilizzaInPec)
            finestre.UscitaSalvato(CopiaDocumentoAttivo(), 1, 3);
          else
            finestre.InvioXml();
        });
  }
}

// The ledgers of a posted document brought to the figures just saved: the stored document
// taken back, the saved one posted; the posted marks that result are written into its header.
void RicontabilizzaDopoSalvataggio(const Documento& memorizzato) {
  Documento& nuovo = DocumentoAttivo();
  nuovo.Bollettario = BollettarioCorrente();
  bool eseguita = false;
  const std::uint8_t segni = RicontabilizzaDocumento(memorizzato, nuovo, &eseguita);
  if (eseguita) LogDocumento(QStringLiteral("Ricontabilizzazione"));
  Rec_TestFatt2v& t = TestataDocAttiva.REC;
  if (segni == t.ScaricatoMag) return;
  t.ScaricatoMag = segni;
  StatoScaricatoTestata = segni;
  // The store tells the person when the header could not be written.
  SalvaDocumento();
}

}  // namespace

QString TestoVarianteSalvataggio(int variante) {
  switch (variante) {
    case 1:
      return QStringLiteral("Salva come Nuovo doc.");
    case 3:
      return QStringLiteral("Esporta doc.");
    case 2:
    case 4:
    case 5:
      return QStringLiteral("Salva su altro bollettario (Tp=") + QString::number(variante) +
             QLatin1Char(')');
    default:
      return QString();
  }
}

void PreparaDocumentoPerSalvataggio() {
  if (SommaQuantitaColonna1) RiepilogaQuantitaCodice();
  AzzeraDomandeRisposte();
  RegistraTestata(!SalvataggioAltroTipoInCorso);
  ImpostaDateDettaglio();
  DistribuisciCostiCommerciali();
  ChiudiModificaDettaglio();
  if (EliminaRigheCodiceQta0) EliminaRigheDettaglio(1);
  if (EliminaRigheSenzaCodiceQta0) EliminaRigheDettaglio(2);
  if (EliminaRigheVuote) EliminaRigheDettaglio(3);
  if (GestioneCauzioni == 2) CalcolaCauzioni();
  ControllaTabellaIvaRighe();
  ControllaSegniNotaCredito();
}

void AggiornaScadenzeSalvataggio() {
  if (!DocModificabileOk && VarianteSalvataggio == 0) return;
  // Instalments typed by hand or locked are kept; the person is told when they no longer
  // add up to the amount to pay.
  if (RicalcoloScadenzeBloccato()) {
    ControllaTotaleScadenze();
    return;
  }
  if (CalcolaScadenzeDocumento(false, true)) TestataDocAttiva.REC.sScadDoc = TestoTabellaScadenze();
}

EsitoFaseSalvataggio FaseSalvataggio(int passo, bool nonContabilizzato, const QString& paginaHelp) {
  // The totals computed for this save serve it alone.
  struct FineTotali {
    ~FineTotali() { ConcludiTotaliSalvataggio(); }
  } fineTotali;
  // Whether to save: only a changed, editable document, with the person's consent.
  if (passo <= 4 &&
      !(DettaglioModificato && DocModificabileOk &&
        (SalvaSenzaConferma || ConfermaTradotto(QStringLiteral("Vuoi salvare le modifiche?")))))
    return EsitoFaseSalvataggio::NonSalvato;

  // What a failed write puts back: the document as it was, its type's parameters, the
  // committed quantities. This stays a saved copy of the current document's identity, header
  // and key: a variant turns the current document into the copy before the copy is written,
  // and the routines that make the copy work on the current document, not on one given to
  // them: the type's parameters are loaded into the one set of type globals
  // (CaricaParamDocCorrente), the number, key and new header come from the current identity
  // (ProssimoNumeroDoc, PreparaChiaveNuovoDoc, InizializzaTestataNuova), the header is read
  // from its window and the rows from the grid (RegistraTestata, ChiudiModificaDettaglio),
  // and the totals, due dates and the write take the current document (CalcolaTotaliDocumento,
  // AggiornaScadenzeSalvataggio, SalvaDocumentoCompleto). Until those take a document, the
  // current one must be put back when the store refuses the copy.
  RecParamDocAus primaDelSalvataggio;
  SalvaContestoDocAus(primaDelSalvataggio);
  const bool nuovoPrima = NuovoDocumento;
  const int numeroOrigine = NumDocAttivo;

  // The variant, when its answer comes.
  const bool venditaOrigine = DocDiVendita();
  const int variante = VarianteSalvataggio > 0 && ConfermaVariante(VarianteSalvataggio, paginaHelp)
                           ? VarianteSalvataggio
                           : 0;

  // The save is one act with what it moves in the ledgers (the committed quantities, the
  // postings of a posted document taken back and made again) and with the posting that led
  // to it from the rows editor, which is pending: either all of it is written or none.
  const QString descrizioneAtto = QStringLiteral("Salvataggio del documento N. ") +
                                  QString::number(NumDocAttivo) + QLatin1Char('/') +
                                  QString::number(AnnoDocAttivo);
  std::optional<AttoUnico> atto(std::in_place, descrizioneAtto);
  // A save that did not happen undoes its act (telling why when a write failed) and the
  // pending posting with it.
  const auto annullaAtto = [&] {
    if (ContabilizzazioneInSospeso()) {
      atto.reset();
      ConcludiContabilizzazioneInSospeso(false);
      return;
    }
    if (atto->Fallito())
      atto->Concludi();
    else
      atto->Annulla();
    atto.reset();
  };
  // What a failed act puts back in memory (its files are back as they were).
  const auto annullaInMemoria = [&] {
    RipristinaContestoDocAus(primaDelSalvataggio);
    CaricaParamDocCorrente();
    NuovoDocumento = nuovoPrima;
    ContestoDaRiaprire.NumDoc = 0;
    EsitoSalvataggio = 0;
    VarianteSalvataggio = 0;
  };

  // The committed quantities and the posting checks before writing.
  if (variante == 0 && DocModificabileOk && OrdineNonContabilizzato(nonContabilizzato)) {
    ImpegnatoRigheMemorizzate(false);
    LogDocumento(QStringLiteral("Decrementa Impegnato"));
  }
  if (variante > 0) {
    LogDocumento(TestoVarianteSalvataggio(variante));
    if (TipoDocAttivo == TipoDocFattura && TestataDocAttiva.REC.FatturaPaOk) SvuotaDatiInvioFE();
  }
  SalvataggioAltroTipoInCorso = variante == 3;
  PreparaDocumentoPerSalvataggio();
  SalvataggioAltroTipoInCorso = false;
  if (variante == 5)
    RaggruppaRighe(DocumentoAttivo().Righe, true, RaggruppaConDescrizione, RaggruppamentoArticoli,
                   CaratteriRaggruppaArticoli);
  Rec_TestFatt2v& t = TestataDocAttiva.REC;
  if (variante == 3 && DocDiVendita() != venditaOrigine) {
    t.NOMECLIFATT = CodiceIntestatarioDaSostituire;
    ChiaveDocAttiva.REC.NOMECLIFATT = CodiceIntestatarioDaSostituire;
    t.DestFattNom1 = QStringLiteral("N.B. >>> sostituire >>> ") + t.DestFattNom1;
    MostraTreParti(QStringLiteral("Ricordarsi di sostituire il "),
                   DocDiVendita() ? QStringLiteral("Cliente") : QStringLiteral("Fornitore"),
                   QStringLiteral(" nel documento creato"));
  }
  if ((variante > 0 || DocModificabileOk) && OrdineNonContabilizzato(nonContabilizzato)) {
    IncrementaImpegnato();
    LogDocumento(QStringLiteral("Incrementa Impegnato"));
  }
  if (variante > 0) {
    EsitoSalvataggio = 2;
    if (variante != 3 && variante != 4 && variante != 5) AnnoDocAttivo = AnnoLavoro;
    if (variante >= 2) {
      CaricaParamDocCorrente();
      t.NomeDoc = NomeDocumento;
    }
    NumeraCopia(variante, numeroOrigine);
    const bool dateOdierne =
        !(variante == 4 || variante == 5 || (variante == 3 && AnnoDocAttivo != AnnoLavoro));
    InizializzaTestataNuova(dateOdierne);
    if (variante == 3) ImpostaAnnoDateTestata();
    PreparaChiaveNuovoDoc();
    NuovoDocumento = true;
  } else {
    EsitoSalvataggio = 1;
  }
  if (DocModificabileOk || variante > 0) {
    CalcolaTotaliDocumentoDettaglio();
    AggiornaScadenzeSalvataggio();
  }
  if (!ListiniSoloInStampa && AggiornaListiniPers != 0 && t.NOMECLIFATT > 0 && !t.NotaCreditoOk)
    AggiornaListiniPersonalizzati(DocumentoAttivo(), t.NOMECLIFATT, t.DGG, t.DMM, t.DAA);
  if (variante > 0) {
    AzzeraRifDistintaRighe(DistintaBaseDocumentiOk);
    AzzeraDatiFEDocumento(DocumentoAttivo().Testata.REC, false);
  }
  DuplicaDistinteRighe(DocumentoAttivo().Righe);
  // A plain save writes the document under its own type, year, series and number: no window
  // of the editor changes them (a variant's choice does only when the variant goes ahead).
  if (variante == 0 && !NuovoDocumento)
    t.NumUtenteMod5 = static_cast<std::uint8_t>(CodiceUtenteCorrente());
  if (OraUltimaModifica > DataValoreMinimaModifica && OraUltimaModifica > t.DataUltmMod)
    t.DataUltmMod = OraUltimaModifica;
  if (ControlloTotaliXmlAttivo() && !NuovoDocumento && variante == 0 && t.FatturaPaOk &&
      TipoDocInInsieme(TipiDocFatture))
    ControllaTotFat_Xml(DocumentoAttivo());
  ControllaIvaZeroRighe();

  // A posted document saved again: the stored one, as its ledgers hold it, is read before it
  // is overwritten, so that its postings can be taken back once the new one is written.
  // A posting just made from the rows editor is not such a case: its marks are in memory only,
  // the stored document is the unposted one, and the ledgers already hold these very figures
  // (the posting and this save are one act). Taking back the stored document's postings
  // would find none and write its empty marks over the new ones.
  const bool giaContabilizzato =
      variante == 0 && !NuovoDocumento && t.ScaricatoMag != 0 && !ContabilizzazioneInSospeso();
  std::optional<Documento> contabilizzato;
  if (giaContabilizzato)
    contabilizzato =
        LeggiDocumento(TipoDocAttivo, AnnoDocAttivo, BollettarioCorrente(), NumDocAttivo);

  // The write. A save the store refused (it told why) leaves everything as before it: the
  // document, its number, the committed quantities; nothing is logged or output.
  if (!SalvaDocumentoCompleto(NuovoDocumento)) {
    // Everything the act wrote (the committed quantities, a pending posting) is taken back;
    // the variant was for this save: the next save is a plain one unless asked again.
    annullaAtto();
    annullaInMemoria();
    return EsitoFaseSalvataggio::Fallito;
  }
  if (contabilizzato)
    RicontabilizzaDopoSalvataggio(*contabilizzato);
  else if (giaContabilizzato)
    // The stored document could not be read (the store told why): its ledgers keep the
    // figures they had, and the person is told to post it again.
    SegnalaErroreAggiornamento(DocumentoAttivoInSerie(),
                               QStringLiteral("del documento contabilizzato"), false, true);
  // The act ends here: a write that failed on the way undoes the save and the postings, and
  // the person goes back to the document as it was in the editor.
  const bool scritto = atto->Concludi();
  atto.reset();
  if (!ConcludiContabilizzazioneInSospeso(scritto) || !scritto) {
    annullaInMemoria();
    return EsitoFaseSalvataggio::Fallito;
  }
  DocSalvato = true;
  // The copy a variant made opens next: the document as written, under the number the store
  // gave it (a number taken meanwhile by another workstation moves it to the next free one).
  if (variante > 0) ContestoDaRiaprire = ContestoDiDocumento(DocumentoAttivo());
  if ((ModoOffLine == 1 || ModoOffLine == 3) && (NuovoDocumento || EsportaOnLineOk))
    SalvaCopiaOffLine(DocumentoAttivo(), false);
  NumDocCreato = QString::number(NumDocAttivo);
  DataDocCreato = FormattaData(t.DGG, t.DMM, t.DAA);
  if (variante == 0) AvvisaDatiAggiuntiviMancanti();
  LogDocumento(NuovoDocumento ? QStringLiteral("Ins.") : QStringLiteral("Mod."));
  SegnaDettaglioModificato(false);
  OraUltimaModifica = 0.0;
  AggiornaUltimoNumero();

  // The output asked for.
  OutputDopoSalvataggio(passo);
  return EsitoFaseSalvataggio::Salvato;
}

}  // namespace qo
