/*
 * Works out what the rows editor window must show for the active document and passes it on. The
 * calculating functions return plain structs or lists of menu entry states, built from their
 * arguments and the global settings, and short wrappers read the active document, call them and
 * give the result to the window. PreparaDettaglioDocumento runs the whole sequence for a document
 * and first fills the shared state that the calculation reads. Entry options make a round trip:
 * they are shown from the remembered values, read back from the window's boxes and stored again in
 * the last-used values and a session copy.
 */
#include "document_lines/editor/rows_editor_preparation.h"

#include "document_header/current_document.h"
#include "document_header/header_editor_window.h"
#include "document_lines/editor/rows_editor_services.h"
#include "document_lines/editor/rows_editor_window.h"
#include "document_lines/grid/rows_grid_columns.h"
#include "document_lines/grid/rows_grid_painting.h"
#include "document_lines/notes/document_notes.h"
#include "document_lines/saving/editing_loop.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_records.h"
#include "documents/store/row_codes.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/optional_features.h"
#include "foundation/settings/system_settings.h"
#include "foundation/users/users.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/window_geometry.h"
#include "platform/menu_accelerators.h"
#include "printing/result_windows.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/registry_names.h"
#include "registry/services/registry_services.h"
#include "registry/tables/grid_helpers.h"
#include "registry/values/field_queries.h"
#include "registry/windows/shared_windows.h"

namespace qo {

bool DettaglioApertoOk = false;
bool AccessoCostiDettaglio = false;
bool CampoGiacenzaDettaglio = false;
int ColoreRigheDocumento = 0;
int StatoGeometriaDettaglio = 0;
int PaginaInizialeDettaglio = 0;

namespace {

// Entry options of the session that the last-used values do not keep (the page shown first is
// PaginaInizialeDettaglio).
OpzioniDettaglio OpzioniSessione;

}  // namespace

// Assigning a default OpzioniDettaglio brings totaleStampa back to true and the other session
// options to off or 0. The last-used values are not touched, so the seven options they keep
// survive this reset.
void AzzeraStatoPreparazioneDettaglio() {
  DettaglioApertoOk = false;
  AccessoCostiDettaglio = false;
  CampoGiacenzaDettaglio = false;
  ColoreRigheDocumento = 0;
  StatoGeometriaDettaglio = 0;
  PaginaInizialeDettaglio = 0;
  OpzioniSessione = OpzioniDettaglio();
}

// Not a function of its arguments alone: it also reads AccessoCostiDettaglio,
// CampoGiacenzaDettaglio and PaginaInizialeDettaglio, so the first two must already be set for
// this document. Otherwise the cost and stock controls would follow the previous document.
PreparazioneDettaglio CalcolaPreparazioneDettaglio(int tipo, bool vendita,
                                                   const Rec_TestFatt2v& t) {
  PreparazioneDettaglio p;
  // Entries added through v land in p.voci and leave with p. The lists keep the name pointers, not
  // copies of the text, which works because the names are string literals.
  VociComandiDettaglio& v = p.voci;
  v.Mostra("MenuContrattoModifica", tipo == TipoDocOrdineCliente);
  v.Mostra("MenuContrattoVedi", tipo == TipoDocOrdineCliente);
  p.giacenza = CampoGiacenzaDettaglio;
  v.Mostra("MenuEsportaOnLine", ModoOffLine == 1);
  v.Mostra("MenuStorico", ComandiRiservatiOk);
  v.Mostra("MenuLogDocumenti", ComandiRiservatiOk);
  v.Mostra("MenuSalvaNuovo", AperturaInModifica);
  p.duplica = AperturaInModifica;
  v.Mostra("MenuCartella", CartellaDocumentoOk);
  p.cartella = CartellaDocumentoOk;
  // The menu entry is hidden on both sides. The box p.sottoscorta, set below, is separate and
  // depends on the side and the stock field.
  v.Mostra("MenuSottoscorta", false);
  // A purchase document shows the entry outright when field 23 is kept; a sale, or a registry
  // without field 23, needs field 46. So a purchase with 23 but not 46 shows it, and a sale with
  // the same registry does not.
  v.Mostra("MenuArticoliFornitore", (vendita || !CampoAttivoValido(ArchivioArticoli, 23))
                                        ? CampoAttivoValido(ArchivioArticoli, 46)
                                        : true);
  v.Mostra("MenuCostoUltimo", !vendita);
  p.sottoscorta = vendita && CampoGiacenzaDettaglio;
  p.foto = ArchivioArticoli != nullptr && ArchivioArticoli->DAT.GestFotoOk;
  p.soloQtaPositiva = vendita;
  v.Mostra("MenuAumentoCosti", !vendita);
  // The range is tested before the cast because a negative tipo would become a huge index. A type
  // such as -1 or 256 just leaves the entry hidden.
  v.Mostra("MenuControlloDdt",
           tipo >= 0 && tipo < 256 && TipiDocFatture.bit.test(static_cast<std::size_t>(tipo)));
  const bool aggiuntivi = tipo >= 3 && tipo <= 7 && ArchiviAggiuntiviAttivi();
  v.Mostra("MenuApriArchivio", aggiuntivi);
  v.Mostra("MenuRicercaAltro", aggiuntivi);
  v.Mostra("MenuRicercaRapida",
           ArchivioArticoli != nullptr && ArchivioArticoli->DAT.GestRicercaRapidaOk);
  for (const char* nome :
       {"MenuSceltaMagazzini", "MenuSpostaMerce", "MenuCaricaAltroMag", "MenuMagazzinoAttivo"})
    v.Mostra(nome, false);

  // The grouped duplicate.
  QString raggruppato = QStringLiteral("come Duplicato Raggruppato");
  // The index is checked against NumSerieDoc before the name is looked up; outside the range the
  // plain caption stays. The name is cut to 33 characters to bound the caption's length.
  if (DuplicaSuBollettario && BollettarioDuplica >= 0 && BollettarioDuplica < NumSerieDoc)
    raggruppato = QStringLiteral("Raggruppato in \"") +
                  NomeBollettario(BollettarioDuplica).left(33) + QLatin1Char('"');
  v.Didascalia("MenuBollRaggruppato", raggruppato);

  // The side's texts.
  p.testoPrezzo =
      vendita ? QStringLiteral("Prezzo di vendita") : QStringLiteral("Costo d'acquisto");
  // TestoPrezzoCosto() is not given vendita, so this text and testoSceltaPrezzo do not follow the
  // argument directly, unlike testoPrezzo and testoRestano.
  p.testoPrezzoScontato = TestoPrezzoCosto() + QStringLiteral(" scontato");
  p.testoRestano = vendita ? QStringLiteral("Restano") : QStringLiteral("Totale");
  p.testoSceltaPrezzo = QStringLiteral("il ") + TestoPrezzoCosto();

  // Both conditions are needed: a purchase invoice or purchase delivery note, and a header whose
  // TipoDocForn2 is not 0. The same value drives the posting button and the menu entry, so they
  // appear together.
  p.contabilizza =
      (tipo == TipoDocFatturaAcquisto || tipo == TipoDocDdtAcquisto) && t.TipoDocForn2 != 0;
  v.Mostra("MenuContabilizza", p.contabilizza);

  // The cost analysis menu, for those allowed to see costs.
  v.Mostra("MenuAnalisiCosti", AccessoCostiDettaglio);
  v.Suggerimento("MenuAnalisiCosti",
                 vendita ? QStringLiteral("Analizza i costi, l'utile e il ricarico degli articoli")
                         : QStringLiteral("Analizza i costi e l'eventuale aumento degli articoli"));
  p.paginaIniziale = PaginaInizialeDettaglio;

  // Both price table entries share this test: a sale with TabellaPrezziQtaOk on, plus either the
  // single table or a registry with iNcTabPrz above 0. The null check comes before the registry is
  // read.
  const bool tabelle = vendita && TabellaPrezziQtaOk &&
                       (TabellaPrezziUnicaOk ||
                        (ArchivioArticoli != nullptr && ArchivioArticoli->DAT.iNcTabPrz > 0));
  v.Mostra("MenuPrezziQuantita", tabelle);
  v.Mostra("MenuTabellaPrezzi", tabelle);
  return p;
}

// The order matters. Rights and the stock field come before the calculation that reads them, and
// the remembered options are shown before the steps that read the boxes back.
void PreparaDettaglioDocumento() {
  TFormMfat3& f = FinestraDettaglio();
  const bool vendita = DocDiVendita();
  const Rec_TestFatt2v& t = TestataDocAttiva.REC;

  // Rights, stock field, the side's row colour.
  AccessoCostiDettaglio = AccessoCostiAcquisto();
  CampoGiacenzaDettaglio = CampoAttivoValido(ArchivioArticoli, 22);
  // The NotaCreditoOk flag wins over the side: its fixed colour is used for sales and purchases
  // alike, and the two configured colours apply only without it.
  ColoreRigheDocumento =
      t.NotaCreditoOk ? 0xFCCDE2 : (vendita ? ColoreRigheAlterne : ColoreRigheAlterneAcquisti);

  f.ApplicaPreparazioneDettaglio(CalcolaPreparazioneDettaglio(TipoDocAttivo, vendita, t));
  ImpostaIntestazioniColonne();
  f.CursoreInizioRighe();

  MostraListinoApplicato();
  // Warehouse, payment date.
  if (BloccaMagazzinoOrigineOk) ImpostaMagazzinoAttivo(MagazzinoOrigineBloccato);
  MostraDataPagamento();

  // The entry options.
  f.MostraOpzioniDettaglio(OpzioniRicordateDettaglio());
  // Reads the boxes back from the window, so it must follow MostraOpzioniDettaglio; run earlier,
  // it would correct the choices left by the previous document.
  ImpostaRiportaCodice();
  // Passes true whatever totaleStampa the remembered options hold, hence its place after they are
  // shown.
  f.ImpostaTotaleStampa(true);

  // Look, pages, the first page.
  ImpostaAspettoGriglieDettaglio();
  PreparaPagineNoteVuoti(true);
  f.MostraPaginaIniziale(PaginaInizialeDettaglio);

  // Posting, menus.
  ImpostaOpzioniContabilizzazione();
  MostraOpzioniContabilizzazione();
  MostraMenuFunzioni();
  MostraIvaPrimaRata();
}

// p is the plural and s the singular element name. With p "Articoli", a sale gets the caption:
// Ricerca Articoli su "Ultimi Clienti", and a purchase the same with "Fornitori".
DidascalieArchiviDettaglio CalcolaDidascalieArchivi(const QString& p, const QString& s,
                                                    const QString& parte, bool vendita,
                                                    bool anagrafiche) {
  DidascalieArchiviDettaglio d;
  // An empty party name falls back to "Cliente", so no caption below ends in a blank.
  const QString c = parte.isEmpty() ? QStringLiteral("Cliente") : parte;
  VociComandiDettaglio& v = d.voci;
  d.articoli = p;
  v.Didascalia("MenuListaPersonale",
               QStringLiteral("Lista ") + p + QStringLiteral(" Personalizzabile"));
  v.Didascalia("MenuElencoPredefinito",
               QStringLiteral("Elenco ") + p + QStringLiteral(" Predefiniti"));
  v.Didascalia("MenuElencoCarica", QStringLiteral("Carica ") + p);
  v.Didascalia("MenuFotoArticolo", QStringLiteral("Foto ") + s);
  v.Didascalia("MenuListinoPersonale", QStringLiteral("Listino Personale ") + c);
  v.Didascalia("MenuSottoscorta", QStringLiteral("Ricerca ") + p + QStringLiteral(" Sottoscorta"));
  v.Didascalia("MenuArticoliFornitore",
               QStringLiteral("Ricerca ") + p + QStringLiteral(" su \"") +
                   (vendita ? QStringLiteral("Ultimi Clienti") : QStringLiteral("Fornitori")) +
                   QLatin1Char('"'));
  v.Didascalia("MenuRaggruppa", QStringLiteral("Raggruppa ") + p);
  v.Didascalia("MenuCliente", QStringLiteral("Anagrafica ") + c);
  d.parte = c;
  d.suggerimentoParte = QStringLiteral("Visualizza l'anagrafica ") + c;
  d.suggerimentoScadenze =
      QStringLiteral("Riporta il codice scadenze impostato sul relativi campo dell'anagrafica ") +
      c;
  v.Suggerimento("MenuListaImporta", QStringLiteral("Consente di importare la lista ") + p +
                                         QStringLiteral(" personalizzabile per ogni ") + c);
  v.Didascalia("MenuDuplicati", s + QStringLiteral(" Duplicato"));
  v.Didascalia("MenuAnalisiMovimenti", QStringLiteral("&Analisi Movimenti"));
  d.nuovoProdotto = QStringLiteral("Inserisci un nuovo ") + s +
                    QStringLiteral(" se il codice digitato non esiste");
  d.visualizzaArticolo = QStringLiteral("Visualizza ") + s;
  d.anagrafiche = anagrafiche;
  v.Mostra("MenuCliente", anagrafiche);
  return d;
}

// The party's registry is offered only while the header editor is not visible. That is tested at
// the moment of the call, so the entry follows a later opening or closing of that window only when
// this runs again.
void ImpostaDidascalieArchivi() {
  FinestraDettaglio().ApplicaDidascalieArchivi(CalcolaDidascalieArchivi(
      NomeElementiArticoli(), NomeElementoArticoli(), NomeElementoArchivio(ArchivioIntestatario),
      DocDiVendita(), ApriAnagraficheAmmesso && (FormInser == nullptr || !FormInser->isVisible())));
}

// Example: a protected document with ComandiRiservatiOk on and ModificaTrasferiti at 2 gives salva
// true, but modifica, salvaContinua and sblocca false.
StatoComandiDettaglio CalcolaComandiDettaglio(bool modificabile, bool campoCauzioni) {
  StatoComandiDettaglio c;
  c.modifica = modificabile;
  c.salvaContinua = modificabile;
  // Plain saving stays enabled on a protected document for those with the reserved commands, while
  // "Salva e continua" needs a document that may change.
  c.salva = modificabile || ComandiRiservatiOk;
  c.sblocca = !modificabile && ModificaTrasferiti != 2;
  // Does not look at modificabile: the entry can be shown on a protected document, where modifica
  // governs whether it is enabled.
  c.cauzioni = GestioneCauzioni > 0 && ComandiRiservatiOk && campoCauzioni;
  const QString resi = QStringLiteral("\"Resi\" e \"Cauzioni\"");
  c.didascaliaCauzioni = ResiDaCauzioni ? QStringLiteral("Raggruppa i ") + resi
                                        : QStringLiteral("Calcola le \"Cauzioni\"");
  c.firma = GestioneFirma;
  c.quotaBeni = QuotaBeniSignificativi > 0 && ComandiRiservatiOk;
  return c;
}

// Takes DocModificabileOk as it is now, so it has to run again after that flag changes.
void AbilitaComandiDettaglio() {
  FinestraDettaglio().ApplicaComandiDettaglio(
      CalcolaComandiDettaglio(DocModificabileOk, CampoAttivoValido(ArchivioArticoli, 86)));
}

// Three groups: commands that only need rows, commands that change existing rows (hd), and
// commands that can fill an empty document. With rows on a protected document, "MenuCopiaRighe" is
// enabled and "MenuCancellaRiga" is not; on an empty changeable one, only the third group and
// "MenuDBDefault" are.
VociComandiDettaglio VociRigheDettaglio(bool h, bool modificabile) {
  VociComandiDettaglio v;
  const bool hd = h && modificabile;
  v.Abilita(
      {"MenuCopiaRighe", "MenuAggiungiRighe", "MenuListaCrea", "MenuElencoCrea", "MenuCatalogoFoto",
       "MenuStampaEtichette", "MenuAnalisiCosti", "MenuAggiornaAnagrafica", "MenuCreaTutti",
       "MenuCreaAuto", "MenuPrimaColonna", "MenuPrezziQuantita", "MenuScorporaTutte",
       "MenuAggiungiIvaTutte", "MenuVenditaDettaglio"},
      h);
  v.Abilita({"MenuAssegnaTotale",   "MenuOmaggio",           "MenuInserisciRiga",
             "MenuInvertiQuantita", "MenuModificaColonna",   "MenuAggAuto",
             "MenuAggScelta",       "MenuNonValorizzati",    "MenuDecodifica1",
             "MenuDecodifica2",     "MenuDecodifica3",       "MenuSommaQta",
             "MenuSottraiQta",      "MenuEliminaCodiceQta0", "MenuEliminaSenzaCodice",
             "MenuEliminaVuote",    "MenuEliminaImporto0",   "MenuCancellaRigheCon",
             "MenuCancellaRiga",    "MenuContrassegna"},
            hd);
  v.Abilita({"MenuInserisciMultiplo", "MenuIncollaDa", "MenuIncollaSostituendo",
             "MenuIncollaAggiungendo", "MenuIncollaColonna"},
            modificabile);
  v.Abilita({"MenuDBDefault"}, true);
  return v;
}

// Besides counting, each call refreshes the commands that depend on rows, so it should follow
// changes that add or remove rows.
int ContaRigheDettaglio() {
  const platform::Griglia& g = GrigliaDettaglio();
  const int codice = ColCodice();
  const int descrizione = ColDescrizione();
  int righe = 0;
  // Searches upwards from the bottom and stops at row 1, since row 0 holds the headings. The
  // result is the position of the last used row, not the number of filled ones: with only rows 1
  // and 4 filled it is 4. Cells with nothing but spaces count as empty.
  for (int r = g.rowCount() - 1; r >= 1; --r) {
    if (!g.Cella(codice, r).trimmed().isEmpty() || !g.Cella(descrizione, r).trimmed().isEmpty()) {
      righe = r;
      break;
    }
  }
  FinestraDettaglio().ApplicaVociRighe(VociRigheDettaglio(righe > 0, DocModificabileOk),
                                       righe > 0 && DocModificabileOk);
  return righe;
}

// A protected "Fattura 12" with the file a.xml shown gives "Dati Fattura 12 <<<Doc. Protetto>>>
// (a.xml)" before PrefissoCaption, which delivers the final text through its second argument. The
// protection and changed marks exclude each other.
QString TitoloDettaglioDi(const QString& documento, bool modificabile, bool fileXmlMostrato,
                          const QString& fileXml, bool modificato) {
  QString titolo = QStringLiteral("Dati ") + documento;
  if (!modificabile) titolo += QStringLiteral(" <<<Doc. Protetto>>>");
  if (fileXmlMostrato && !fileXml.trimmed().isEmpty())
    titolo += QStringLiteral("  (") + fileXml.trimmed() + QLatin1Char(')');
  if (modificato && modificabile) titolo += QStringLiteral(" [modific.]");
  QString risultato;
  PrefissoCaption(titolo, risultato);
  return risultato;
}

// Tests the window pointer itself first, so the caption can be built with no window; the e-invoice
// file is then left out.
QString TitoloDettaglio() {
  return TitoloDettaglioDi(NomeDocumento + QLatin1Char(' ') + TitoloDocNumero(), DocModificabileOk,
                           FormMfat3 != nullptr && FormMfat3->FileXmlMostrato(),
                           TestataDocAttiva.REC.nf_Xml, DettaglioModificato);
}

// The changed flag is also passed on its own, unfiltered: on a protected document it can be true
// although the caption carries no mark.
void AggiornaTitoloDettaglio() {
  FinestraDettaglio().MostraTitoloDettaglio(TitoloDettaglio(), DettaglioModificato);
}

// State 2 is final until AzzeraStatoPreparazioneDettaglio puts it back to 0, so a zoomed window is
// not restored a second time. In states 0 and 1 a call restores the geometry again. After a zoom
// the look of the grids is set once more.
void RipristinaPosizioneDettaglio() {
  if (StatoGeometriaDettaglio == 2) return;
  TFormMfat3& f = FinestraDettaglio();
  RipristinaGeometriaForm(f, QStringLiteral("FormMfat3"));
  StatoGeometriaDettaglio = ZoomFormAttivo() ? 2 : 1;
  if (StatoGeometriaDettaglio == 2) ImpostaAspettoGriglieDettaglio();
}

void SalvaPosizioneDettaglio() {
  // The geometry of a zoomed window is not saved, so the stored one stays as it was.
  if (StatoGeometriaDettaglio == 2) return;
  SalvaGeometriaForm(FinestraDettaglio());
}

void CaricaInfoDettaglio(int n) {
  CaricaInfoRtf(FinestraDettaglio().RichEdit_Info, true, QStringLiteral("FormMfat3"), n);
}

void DisponiPannelloTotali() {
  FinestraDettaglio().VistaPannelloTotali();
}

void DisponiTastiera() {
  FinestraDettaglio().VistaTastiera();
}

// The limit is inclusive: with a photo, 890 hides the group and 891 shows it. Without a photo the
// width has no effect.
bool GruppoAnalisiNascosto(bool foto, int larghezza, bool senzaAnalisi) {
  return (foto && larghezza <= 890) || senzaAnalisi;
}

// Supplies only the senzaAnalisi condition; the photo and the width are not considered here.
void MostraGruppoAnalisi() {
  FinestraDettaglio().VistaGruppoAnalisi(DocDiAcquisto() &&
                                         !CampoAttivoValido(ArchivioFornitori, 38));
}

void MostraOpzioniRicerca() {
  FinestraDettaglio().VistaOpzioniRicerca();
}

// The checks run in order of priority. Without importo the mode is 0 whatever the other boxes say,
// and prezzo wins over scontoPiu when both are set.
int CalcolaModoImporto(bool importo, bool prezzo, bool scontoPiu) {
  if (!importo) return 0;
  if (prezzo) return 2;
  return scontoPiu ? 1 : 3;
}

// Inverse of CalcolaModoImporto for modes 0 to 3. Mode 1 sets sconto as well as scontoPiu, and
// reading the boxes back gives 1 again. A mode above 3 sets importo alone, which would read back
// as 3.
CaselleModoImporto CaselleDelModoImporto(int modo) {
  CaselleModoImporto c;
  c.importo = modo > 0;
  c.scontoPiu = modo == 1;
  c.sconto = modo == 1 || modo == 3;
  c.prezzo = modo == 2;
  return c;
}

void ImpostaModoImporto(int modo) {
  FinestraDettaglio().MostraModoImporto(CaselleDelModoImporto(modo));
}

// Asks the window each time, so a choice just made in the boxes counts even before
// SalvaOpzioniDettaglio stores it.
int ModoImporto() {
  return FinestraDettaglio().LeggiOpzioniDettaglio().modoImporto;
}

OpzioniDettaglio OpzioniRicordateDettaglio() {
  // Starts from the session copy and then overwrites what is also kept elsewhere, so a last-used
  // value changed since the last save wins over the copy.
  OpzioniDettaglio o = OpzioniSessione;
  o.ricercaCodice = RigheRicercaCodiceParzialeOk;
  o.ricercaDescrizione = RigheRicercaDescrParzialeOk;
  o.aggiornaQta = RigheAggiornaQtaScOk;
  o.nascondi = RigheNascondiDatiOk;
  o.foto = RigheFotoOk;
  o.soloQtaPositiva = RigheSoloQtaPositivaOk;
  o.sottoscorta = RigheSottoscortaOk;
  o.pagina = PaginaInizialeDettaglio;
  return o;
}

// Must mirror OpzioniRicordateDettaglio. An option added to the struct is kept for the session
// with no change here; to last as a last-used value it needs a line in both functions.
void RicordaOpzioniDettaglio(const OpzioniDettaglio& o) {
  RigheRicercaCodiceParzialeOk = o.ricercaCodice;
  RigheRicercaDescrParzialeOk = o.ricercaDescrizione;
  RigheAggiornaQtaScOk = o.aggiornaQta;
  RigheNascondiDatiOk = o.nascondi;
  RigheFotoOk = o.foto;
  RigheSoloQtaPositivaOk = o.soloQtaPositiva;
  RigheSottoscortaOk = o.sottoscorta;
  OpzioniSessione = o;
  PaginaInizialeDettaglio = o.pagina;
}

// Choices made in the boxes and not stored by this call are replaced when
// PreparaDettaglioDocumento next shows the remembered options.
void SalvaOpzioniDettaglio() {
  RicordaOpzioniDettaglio(FinestraDettaglio().LeggiOpzioniDettaglio());
}

OpzioniDettaglio CorreggiRiportaCodice(OpzioniDettaglio o) {
  // Any one kind already chosen, even the barcode alone, leaves the options as they are, and so
  // does riporta switched off.
  if (o.riporta && !o.riportaArticolo && !o.riportaBarre && !o.riportaFornitore) {
    o.riportaArticolo = true;
    o.riportaFornitore = true;
  }
  return o;
}

void ImpostaRiportaCodice() {
  TFormMfat3& f = FinestraDettaglio();
  const OpzioniDettaglio o = f.LeggiOpzioniDettaglio();
  const OpzioniDettaglio corrette = CorreggiRiportaCodice(o);
  // Only the article and supplier boxes are written back, because the correction never alters
  // riportaBarre. Nothing is written when the options were already consistent.
  if (!(corrette == o)) f.MostraRiportaCodice(corrette.riportaArticolo, corrette.riportaFornitore);
  // Runs even when nothing was corrected, so the layout of the search options is refreshed on
  // every call.
  f.VistaOpzioniRicerca();
}

VociComandiDettaglio VociMenuFunzioni(bool vendita) {
  VociComandiDettaglio v;
  v.Mostra("MenuAnalisiMovimenti", true);
  // Either setting is enough, but only for a sale; on a purchase the three personal price list
  // entries are hidden.
  const bool personale = vendita && (GestioneListiniPers != 0 || AggiornaListiniPers != 0);
  v.Mostra("MenuListinoPersonale", personale);
  v.Mostra("MenuAggListinoPers", personale);
  v.Mostra("MenuListinoPersonalizzato", personale);
  v.Mostra("MenuArticoliCollegati", CampoAttivoValido(ArchivioArticoli, 87));
  return v;
}

void MostraMenuFunzioni() {
  TFormMfat3& f = FinestraDettaglio();
  // "Calcola" is offered for the manual instalments, never on payment code 300.
  f.MostraPulsanteCalcola(TestataDocAttiva.REC.COPASC9 != 300);
  f.ApplicaVociDettaglio(VociMenuFunzioni(DocDiVendita()));
}

// Sets whether the four entries are enabled, not whether they are shown.
void AbilitaProduzione() {
  VociComandiDettaglio v;
  v.Abilita({"MenuProduzioneManuale", "MenuProduzioneAuto", "MenuLotto", "MenuGraficoDB"},
            ProduzioneAttiva());
  FinestraDettaglio().ApplicaVociDettaglio(v);
}

// With the heading Prezzo the last caption reads: Modifica dati colonna "Prezzo".
VociComandiDettaglio VociColonnaAttiva(const QString& titolo) {
  VociComandiDettaglio v;
  const QString tra = QLatin1Char('"') + titolo + QLatin1Char('"');
  v.Didascalia("MenuInserisciMultiplo", QStringLiteral("Inserimento Multiplo ") + tra);
  v.Didascalia("MenuDigitaFinoA", QStringLiteral("Digita fino a ") + tra);
  v.Didascalia("MenuModificaColonna", QStringLiteral("Modifica dati colonna ") + tra);
  return v;
}

// Row 0 of the grid holds the headings. The captions keep the column read here until the next
// call, so this belongs after each change of the current column.
void DidascalieColonnaAttiva() {
  const platform::Griglia& g = GrigliaDettaglio();
  FinestraDettaglio().ApplicaVociDettaglio(VociColonnaAttiva(g.Cella(g.currentColumn(), 0)));
}

void TraduciDettaglio() {
  NessunaAzione();
}

void NessunaAzione() {}

}  // namespace qo
