#include "document_lines/saving/editing_loop.h"
#include "document_lines/notes/attached_files.h"
#include "document_lines/posting/document_posting.h"

#include "cashjournal/active_account.h"
#include "document_header/current_document.h"
#include "document_header/einvoice_editor_record.h"
#include "document_header/header_editor_window.h"
#include "document_header/number_chooser.h"
#include "document_header/party_binding.h"
#include "document_header/series_choice.h"
#include "document_lines/editor/line_editor_windows.h"
#include "document_lines/editor/rows_editor_preparation.h"
#include "document_lines/editor/rows_editor_services.h"
#include "document_lines/entry/article_lookups.h"
#include "document_lines/entry/line_entry.h"
#include "document_lines/entry/row_formulas.h"
#include "document_lines/grid/column_positions.h"
#include "document_lines/grid/document_rows_display.h"
#include "document_lines/grid/grid_to_rows.h"
#include "document_lines/grid/rows_grid_columns.h"
#include "document_lines/notes/document_notes.h"
#include "document_lines/saving/document_save.h"
#include "document_lines/totals/editor_totals.h"
#include "document_lines/totals/totals_panel.h"
#include "document_output/document_output.h"
#include "documents/store/deposits.h"
#include "documents/store/document.h"
#include "documents/store/document_access.h"
#include "documents/store/document_io.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_records.h"
#include "documents/store/document_row_services.h"
#include "documents/store/document_totals.h"
#include "documents/store/files/document_lookups.h"
#include "documents/store/texts/document_checks.h"
#include "documents/store/texts/header_texts.h"
#include "documents/types/document_type_parameters.h"
#include "documents/types/last_used_choices.h"
#include "einvoice/data/einvoice_document_data.h"
#include "einvoice/document_einvoice.h"
#include "foundation/dates/dates.h"
#include "foundation/files/transaction_journal.h"
#include "foundation/globals.h"
#include "foundation/multiuser/named_locks.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/percentages.h"
#include "foundation/users/users.h"
#include "foundation/windows/messages/messages.h"
#include "foundation/windows/messages/missing_commands.h"
#include "platform/interaction_port.h"
#include "platform/placeholder.h"
#include "receivables/due_date_files.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/values/field_queries.h"
#include "warehouse/document_stock_services.h"

#include <QDate>

namespace qo {

namespace {

// Kind-1 row notices are shown once per document; kind-2 ones at most every 1.5 seconds.
bool AvvisiRigheMostrati = false;
QDateTime OraUltimoAvvisoRighe;
// The rows editor ended its showing through ChiudiDettaglio (any other close counts -10).
bool ChiusoDaComando = false;

FinestreDocumento FinestreDelleParti() {
  FinestreDocumento f;
  f.SceltaNumero = SceltaNumeroDocumento;
  f.Intestatario = CaricaDatiIntestatario;
  f.Testata = ApriTestataDocumento;
  f.DatiFE = [](int& azione) {
    // The series of the editor's document is the current series of its type.
    DocumentoAttivo().Bollettario = BollettarioCorrente();
    ApriDocXmlDaDocumento(DocumentoAttivo(), DatiFatturaElettronicaAttivi, azione);
  };
  f.BollettarioSalvataggio = ScegliBollettarioDoc;
  f.UscitaSalvato = [](const Documento& doc, int operazione, int azione) {
    ApriStampaDocumentiAnno(doc.Tipo, doc.Anno, doc.Numero, operazione, nullptr, azione, &doc);
  };
  f.InvioXml = [] { return InviaXmlDoc(DocumentoAttivoInSerie()); };
  f.FirmaXml = [](int modo) {
    DocumentoAttivo().Bollettario = BollettarioCorrente();
    return ApriFirmaInvioXml(DocumentoAttivo(), modo);
  };
  return f;
}

FinestreDocumento& Finestre() {
  static FinestreDocumento finestre = FinestreDelleParti();
  return finestre;
}

// Sales or purchase side, and the commercial-cost mode, of the current type.
void ImpostaLatoDocumento() {
  CostoCommercialeOk = DocDiAcquisto() && CampoAttivoValido(ArchivioArticoli, 84);
}

bool IntestatarioNoto() {
  return TestataDocAttiva.REC.NOMECLIFATT > 0;
}

}  // namespace

FinestreDocumento& FinestreEditor() {
  return Finestre();
}

void AzzeraFinestreDocumento() {
  Finestre() = FinestreDelleParti();
}

void AzzeraStatoCicloDocumento() {
  DettaglioModificato = false;
  OraUltimaModifica = 0.0;
  NuovoDocumento = false;
  AperturaInModifica = false;
  VarianteSalvataggio = 0;
  PassoRipresa = 0;
  CodiceChiusuraDettaglio = 0;
  SalvaSenzaConferma = false;
  DataUltimoInserimento = -1;
  ContestoDaRiaprire = {};
  EsitoSalvataggio = 0;
  DocSalvato = false;
  CaricaRigheAppunti = false;
  SerieImpostata = false;
  ApriAnagraficheAmmesso = false;
  ContabilizzaAllApertura = false;
  EsportaOnLineOk = false;
  AllegatoInSospeso.clear();
  NumDocCreato.clear();
  DataDocCreato.clear();
  FattoreAumentoCosti = 1.0;
  ControlloAumentoCostiOk = false;
  CostoCommercialeOk = false;
  FormatoPeso = 13;
  UltimaColonnaDigitata = 6;
  ForzaDateOk = false;
  AvvisiRigheMostrati = false;
  OraUltimoAvvisoRighe = {};
  ChiusoDaComando = false;
  AzzeraFinestreDocumento();
}

// --- Small steps.

void ImpostaAnnoData(int& giorno, int& mese, int& anno) {
  if (anno == 0) return;
  anno = AnnoDocAttivo;
  if (giorno == 29 && mese == 2 && !QDate::isLeapYear(anno)) giorno = 28;
}

void ImpostaAnnoDateTestata() {
  Rec_TestFatt2v& t = TestataDocAttiva.REC;
  int g = t.DGG;
  int m = t.DMM;
  int a = t.DAA;
  ImpostaAnnoData(g, m, a);
  t.DGG = static_cast<std::uint16_t>(g);
  t.DMM = static_cast<std::uint16_t>(m);
  t.DAA = static_cast<std::uint16_t>(a);
  g = t.IncG;
  m = t.IncM;
  a = t.IncA;
  ImpostaAnnoData(g, m, a);
  t.IncG = static_cast<std::uint16_t>(g);
  t.IncM = static_cast<std::uint16_t>(m);
  t.IncA = static_cast<std::uint16_t>(a);
}

// The pickers are the rows editor's; the header carries the dates they show.
void ImpostaDateDettaglio() {
  Rec_TestFatt2v& t = TestataDocAttiva.REC;
  if (ForzaDateOk || t.RgA == 0) {
    t.RgG = static_cast<std::uint8_t>(t.DGG);
    t.RgM = static_cast<std::uint8_t>(t.DMM);
    t.RgA = t.DAA;
  }
  if (ForzaDateOk || t.CpA == 0) {
    t.CpG = static_cast<std::uint8_t>(t.DGG);
    t.CpM = static_cast<std::uint8_t>(t.DMM);
    t.CpA = t.DAA;
  }
  ForzaDateOk = false;
}

void MostraAvvisiRighe() {
  if (MostraAvvisi == 2) return;
  QStringList primi;
  QStringList secondi;
  for (const ARTC* riga = RigheDocAttivo; riga != nullptr; riga = riga->Pasucc) {
    if (!riga->REC.CodArt.startsWith(QStringLiteral("NOTE_INT"))) continue;
    const QString& descrizione = riga->REC.DSCR;
    if (descrizione.startsWith(QStringLiteral("#P ")))
      primi << descrizione.mid(3);
    else if (descrizione.startsWith(QStringLiteral("#S ")))
      secondi << descrizione.mid(3);
  }
  const bool conferma = MostraAvvisi == 1;
  if (!primi.isEmpty() && !AvvisiRigheMostrati) {
    AvvisiRigheMostrati = true;
    MostraMessaggio(QStringLiteral("Avviso"), primi.join(QLatin1Char('\n')), conferma);
  }
  const QDateTime adesso = AdessoPc();
  if (!secondi.isEmpty() &&
      (!OraUltimoAvvisoRighe.isValid() || OraUltimoAvvisoRighe.msecsTo(adesso) >= 1500)) {
    OraUltimoAvvisoRighe = adesso;
    MostraMessaggio(QStringLiteral("Avviso"), secondi.join(QLatin1Char('\n')), conferma);
  }
}

// --- The rows editor.

void ApriDettaglioDocumento(int& passo) {
  TSaveContoAttivo conto;
  SalvaContoAttivo(conto);
  CodiceChiusuraDettaglio = 0;
  ChiusoDaComando = false;
  const Rec_TestFatt2v& t = TestataDocAttiva.REC;
  const int dataPrima = CodificaDataValida(t.DGG, t.DMM, t.DAA);
  RegistraTestata(true);
  AvvisaDatiAggiuntiviMancanti();
  if (CodificaDataValida(t.DGG, t.DMM, t.DAA) != dataPrima) CalcolaScadenzeDocumento(true, false);
  ImpostaLarghezzeColonne(false);
  MostraStatoBlocco();
  // The editor counts as open from here: the panel refreshes its totals only for an open editor,
  // and a document reopened shows its totals before the person types anything.
  DettaglioApertoOk = true;
  AggiornaPannelloDettaglio(true);
  AggiornaTitoloDettaglio();
  ImpostaDateDettaglio();
  AbilitaComandiDettaglio();
  if (DocModificabileOk && (FormulaQuantitaOk || CalcolaColonneAggiuntive)) RicalcolaImportiRighe();

  platform::MostraModale(FinestraDettaglio());
  DettaglioApertoOk = false;
  if (!ChiusoDaComando) CodiceChiusuraDettaglio = -10;
  passo += CodiceChiusuraDettaglio;
  RipristinaContoAttivo(conto);
}

void ChiudiDettaglio(int codice) {
  ConvalidaCellaAttiva();
  CodiceChiusuraDettaglio = codice;
  ChiusoDaComando = true;
  if (FormMfat3 != nullptr) FormMfat3->close();
}

// --- The loop.

void ApriGestioneDocumento(int tipoDoc, int passo, int opzioneNumero, bool modifica, bool riapri,
                           bool numeroImpostato, bool apriAnagrafiche, bool inserimento,
                           bool serieImpostata, bool daAppunti) {
  CaricaRigheAppunti = daAppunti;
  SerieImpostata = serieImpostata;
  AnnoDocAttivo = AnnoAttivo;
  // The editor is built: the parts of it not built yet are told by the commands that reach them
  // (the windows' buttons, the e-invoice data, the output after a save). What the loop reaches
  // on its own way (a number choice cancelled, the preparation of the windows) does not make
  // the menu command that opened it "missing".
  const quint64 nonCostruiti = platform::NonCostruitiRaggiunti();
  GestioneDocumento(tipoDoc, passo, opzioneNumero, modifica, riapri, numeroImpostato,
                    apriAnagrafiche, inserimento, false);
  platform::RipristinaNonCostruitiRaggiunti(nonCostruiti);
  AnnoDocAttivo = AnnoAttivo;
  CaricaRigheAppunti = false;
  SerieImpostata = false;
}

void GestioneDocumento(int tipoDoc, int passo, int opzioneNumero, bool modifica, bool riapri,
                       bool numeroImpostato, bool apriAnagrafiche, bool inserimento,
                       bool contabilizzaAcquisto) {
  InserimentoInSuccessioneOk = false;
  StessoClienteOk = false;
  ElementoStessoCliente = nullptr;
  // The caller's document comes back when the editor is left and before each document of a
  // succession. This stays a saved and restored context: the editor edits the one current
  // document that its windows (header, rows, number chooser), the type's parameters loaded
  // for its type and the routines of the rows, totals and header read, so it cannot yet work
  // on a document of its own beside the caller's; its callers (menus, lists, the number
  // chooser) read the type, year, series and number they had once it returns.
  ContestoDoc chiamante;
  SalvaContestoDoc(chiamante);
  AperturaInModifica = modifica;
  int tipo = tipoDoc;
  bool riaperto = riapri;
  for (;;) {
    ContestoDaRiaprire.NumDoc = 0;
    const bool salvato =
        CicloDocumento(tipo, passo, opzioneNumero, modifica, riaperto, numeroImpostato,
                       apriAnagrafiche, inserimento, contabilizzaAcquisto);
    // A copy made by a save variant opens next, without the number chooser: the save left it
    // the current document.
    const bool copia = salvato && ContestoDaRiaprire.NumDoc > 0;
    if (copia) {
      riaperto = true;
      tipo = ContestoDaRiaprire.TipoDoc;
    } else {
      RipristinaContestoDoc(chiamante);
      riaperto = riapri;
      tipo = tipoDoc;
    }
    if (!salvato || !(copia || (inserimento && InserimentoInSuccessioneOk))) break;
  }
  // The caller's context was put back at the end of the last pass.
  InserimentoInSuccessioneOk = false;
  StessoClienteOk = false;
  ElementoStessoCliente = nullptr;
}

bool CicloDocumento(int tipoDoc, int passo, int opzioneNumero, bool modifica, bool riapri,
                    bool numeroImpostato, bool apriAnagrafiche, bool inserimento,
                    bool contabilizzaAcquisto) {
  // A fresh start for this document: its notices shown again, nothing pending from the last one.
  ContabilizzaAllApertura =
      contabilizzaAcquisto && (tipoDoc == TipoDocFatturaAcquisto || tipoDoc == TipoDocDdtAcquisto);
  AvvisiRigheMostrati = false;
  AzzeraAvvisiPannelloDocumento();
  SalvaSenzaConferma = false;
  AllegatoInSospeso.clear();
  AzzeraUltimaCella();
  DettaglioApertoOk = false;
  ControlloDataRegistrazioneSpento = false;
  EsportaOnLineOk = false;
  // The document is left current at every way out: GestioneDocumento, its one caller, makes
  // current the copy to open next or puts its own caller's document back.
  AzzeraMemoriaTestata();
  VarianteSalvataggio = 0;
  ForzaDateOk = false;
  ApriAnagraficheAmmesso = apriAnagrafiche;
  SegnaDettaglioModificato(false);

  // The document type and what follows from it: the cost-increase check, the commercial costs,
  // the weight format.
  TipoDocAttivo = tipoDoc;
  FattoreAumentoCosti = FattorePercSemplice(PercAumentoCosti);
  ControlloAumentoCostiOk = DocDiAcquisto() && PercAumentoCosti != 0.0;
  ImpostaLatoDocumento();
  const int posizionePeso = NumCampoAttivo(ArchivioArticoli, 48);
  FormatoPeso = CampoAttivoValido(ArchivioArticoli, 48)
                    ? ArchivioArticoli->DatiCampi[posizionePeso].ARRNM
                    : 13;

  // The person's access, the type's parameters and the registries the document needs.
  const int modulo = ModuloAccessoDocumento(tipoDoc);
  if (!ControllaAccesso(modulo, !(inserimento && DocumentiClientiBloccatiOk), true)) return false;
  CaricaParamDocCorrente();
  ArchivioIntestatario = DocDiVendita() ? ArchivioClienti : ArchivioFornitori;
  RuoloIntestatario = DocDiVendita() ? QStringLiteral("Destinatario") : QStringLiteral("Mittente");
  if (ArchivioIntestatario == nullptr) return false;
  ImpostaDidascalieArchivi();
  CaricaScadenzari();
  if (!ControllaArchivioEsiste(AArticoli78)) return false;

  // The help page, then the number chosen by the person (a cancelled choice leaves quietly).
  const QString paginaHelp = PaginaHelpDocumento(tipoDoc, modifica);
  if (!riapri &&
      !Finestre().SceltaNumero(modifica, numeroImpostato, inserimento, paginaHelp, opzioneNumero))
    return false;

  // The type's last choices and the column order of the rows grid.
  CaricaUltimeScelteDoc();
  ImpostaColonneDettaglio();
  ModificaSbloccataOk = false;

  // The document's lock, held until the document is left.
  QString nomeBlocco = ChiaveDocTesto();
  bool salvato = false;
  if (AttendiDocumentoLibero(nomeBlocco, !modifica)) {
    // A posting of it (or of anything) left half done by a station no longer running is undone
    // before the document is read.
    RecuperaAttiInterrotti(true);
    // The document read. One that cannot be read whole is not edited: a save would write the
    // damaged reading over what the mirror copy may still hold.
    const bool letto = LeggiDocumentoCompleto();
    VerificaRitenutaTipoCorrente();

    // The same date as the previous document of a succession; access again; the party.
    const bool stessaData = !riapri && inserimento && InserimentoInSuccessioneOk &&
                            !IntestatarioNoto() && DataUltimoInserimento > 0;
    bool nuovo = false;
    if (!letto || !ControllaAccesso(modulo, IntestatarioNoto(), true) ||
        !Finestre().Intestatario(ArchivioIntestatario, nuovo, modifica, true) ||
        !AccessoDocumentoAvvisa()) {
      SbloccaArchivio(nomeBlocco);
      return false;
    }
    NuovoDocumento = nuovo;

    // The editor prepared for this document: formulas, notes, header, totals, rows.
    AttivaFormuleColonne();
    if (IntestatarioNoto()) MostraNoteAnagrafica(ArchivioIntestatario, NomeIntestatarioDoc());
    Rec_TestFatt2v& t = TestataDocAttiva.REC;
    if (stessaData) {
      const int chiave = DataUltimoInserimento;
      t.DAA = static_cast<std::uint16_t>(chiave / 500);
      t.DMM = static_cast<std::uint16_t>((chiave % 500) / 35);
      t.DGG = static_cast<std::uint16_t>((chiave % 500) % 35);
    }
    MostraInfoCliente();
    if (IntestatarioNoto() && GestioneListiniPers != 0)
      CaricaListinoPersonale(t.NOMECLIFATT, false);
    UltimaColonnaDigitata = DigitaFinoA;
    PreparaDettaglioDocumento();
    ImpostaColoriPannello();
    for (int n = 1; n <= NumDomandeDoc; ++n) t.RISPOSTE3[n] = SostituisciCampiDoc(t.RISPOSTE3[n]);
    OrdinaDomandeUsate(false);
    MostraCodiceScadenze(true);
    MostraTestata(false);
    CalcolaDocModificabile();
    if (DocModificabileOk) CalcolaTotaliDocumento();
    if (CaricaRigheAppunti) {
      CaricaRigheAppunti = false;
      CaricaRigheDaFile(NomeFileAppunti());
    } else if (RipetiDocPrecedenteOk) {
      CaricaDocPrecedenteCliente();
    }
    if (GestioneCauzioni == 2) CalcolaCauzioni();
    MostraRigheDettaglio(true, true);
    ComponiDescrizioneDoc();
    PreparaFileCollegati();
    TraduciDettaglio();

    // The first window to show, and the posting on opening of an imported purchase.
    int passoCorrente = passo;
    if (passo < 4 && ((modifica && (TestataPrimaInModifica ||
                                    t.NOMECLIFATT == CodiceIntestatarioDaSostituire)) ||
                      (!modifica && TestataPrimaInInserimento)))
      passoCorrente = 1;
    int precedente = passoCorrente;
    const bool nonContabilizzato = !t.TrasfIncass && t.ScaricatoMag == 0;
    EtichetteSpeseTestata();
    PassoRipresa = 0;
    DistribuisciCostiCommerciali();
    if (ContabilizzaAllApertura && ControllaContiDettaglio()) {
      ContabilizzaDocumento(false);
      passoCorrente += 10;
    }

    for (;;) {
      // The windows in turn, each adding the code it closed with to the step.
      if (PassoRipresa > 0) {
        passoCorrente = PassoRipresa;
        PassoRipresa = 0;
      }
      do {
        CalcolaDocModificabile();
        if (passoCorrente == 2) passoCorrente = precedente == 1 ? 3 : 1;
        const int eseguito = passoCorrente;
        switch (passoCorrente) {
          case 1:
            Finestre().Testata(passoCorrente);
            MostraInfoCliente();
            break;
          case 3:
            MostraAvvisiRighe();
            ApriDettaglioDocumento(passoCorrente);
            if (DocModificabileOk && IntestatarioNoto()) CalcolaEsenzioneConai();
            break;
          case 4:
            PreparaDocumentoPerSalvataggio();
            CalcolaTotaliDocumento();
            AggiornaScadenzeSalvataggio();
            RigheModificateDaXml = false;
            EseguiComandoAvvisando(QStringLiteral("Fat.Elettronica"),
                                   [&passoCorrente] { Finestre().DatiFE(passoCorrente); });
            if (RigheModificateDaXml) MostraRigheDettaglio(false, false);
            break;
          case 5:
            CalcolaTotaliDocumento();
            AggiornaScadenzeSalvataggio();
            break;
          default:
            break;
        }
        // A window that closed without a code (one not built yet shows nothing) would be shown
        // again at once, for ever: its step ends, back to the window before it, or out of the
        // loop when it was the first.
        if (passoCorrente == eseguito && eseguito >= 1 && eseguito <= 4)
          passoCorrente = precedente != eseguito ? precedente : -10;
        TipoDocAttivo = tipoDoc;
        ImpostaLatoDocumento();
        precedente = eseguito;
      } while (passoCorrente >= 1 && passoCorrente <= 4);

      // The last choices kept, then the save.
      SalvaUltimeScelteDoc();
      const EsitoFaseSalvataggio esito =
          FaseSalvataggio(passoCorrente, nonContabilizzato, paginaHelp);
      salvato = salvato || esito == EsitoFaseSalvataggio::Salvato;
      // A save the store refused goes back to the rows with every change kept; a fifth VAT rate
      // is shown on its row.
      if (esito == EsitoFaseSalvataggio::Fallito) {
        ControllaAliquoteIvaDettaglio();
        PassoRipresa = 3;
        continue;
      }
      // "e continua" and the PDF copy go on with the same document, no longer new.
      if (PassoRipresa <= 0) break;
      NuovoDocumento = false;
      VarianteSalvataggio = 0;
      SegnaDettaglioModificato(false);
      if (PassoRipresa == 4) {
        // The PDF is made from the document just saved, not read again from the store.
        Finestre().UscitaSalvato(CopiaDocumentoAttivo(), 1, 4);
        AllegatoInSospeso = UltimoPdfCreato;
      }
    }

    // The document left: a posting whose save never came is undone (its marks were never
    // written), its posting page ended, the due-date books and the lock released.
    ConcludiContabilizzazioneInSospeso(false);
    FineDatiPrimaNota(false);
    if (DocDiAcquisto()) LiberaScadenzari();
    SbloccaArchivio(nomeBlocco);
  }

  // The date for the next document of a succession.
  DataUltimoInserimento =
      !riapri && inserimento && InserimentoInSuccessioneOk
          ? CodificaDataValida(TestataDocAttiva.REC.DGG, TestataDocAttiva.REC.DMM,
                               TestataDocAttiva.REC.DAA)
          : -1;
  return salvato;
}

}  // namespace qo
