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

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>

#include <cmath>

namespace qo {

bool DettaglioApertoOk = false;
bool AccessoCostiDettaglio = false;
bool CampoGiacenzaDettaglio = false;
int ColoreRigheDocumento = 0;
int StatoGeometriaDettaglio = 0;
int PaginaInizialeDettaglio = 0;

namespace {

// Entry options of the session that the last-used values do not keep.
struct OpzioniSessione {
  bool nuovoProdotto = false;
  bool riporta = false;
  bool riportaArticolo = false;
  bool riportaBarre = false;
  bool riportaFornitore = false;
  bool maiuscolo = false;
  bool colori = false;
  bool totaleStampa = true;
  int modoImporto = 0;
};
OpzioniSessione Opzioni;

TFormMfat3& F() {
  return FinestraDettaglio();
}

void Visibile(const char* nome, bool visibile) {
  if (QAction* voce = F().Voce(QLatin1String(nome))) voce->setVisible(visibile);
  F().MostraTasto(QLatin1String(nome), visibile);
}

void Abilitato(const char* nome, bool abilitato) {
  if (QAction* voce = F().Voce(QLatin1String(nome))) voce->setEnabled(abilitato);
}

void Abilita(std::initializer_list<const char*> nomi, bool abilitato) {
  for (const char* nome : nomi) Abilitato(nome, abilitato);
}

void Didascalia(const char* nome, const QString& testo) {
  platform::ImpostaCaption(F().Voce(QLatin1String(nome)), testo);
}

void Suggerimento(const char* nome, const QString& testo) {
  if (QAction* voce = F().Voce(QLatin1String(nome))) voce->setToolTip(testo);
  if (QToolButton* tasto = F().Tasto(QLatin1String(nome))) tasto->setToolTip(testo);
}

QWidget* PaginaIniziale(int codice) {
  TFormMfat3& f = F();
  switch (codice) {
    case 2:
      return f.TabSheet_Info;
    case 3:
      return f.TabSheet_Vari;
    case 4:
      return f.TabSheet_PrimaNota;
    case 6:
      return f.TabSheet_Riepilogo;
    case 7:
      return f.TabSheet_Touch;
    case 8:
      return f.TabSheet_Tastiera;
    case 9:
      return f.TabSheet_Note;
    default:
      return f.TabSheet_Totali;
  }
}

// The entry options from the remembered values.
void MostraOpzioniRicordate() {
  TFormMfat3& f = F();
  f.CheckBox_RicCod->setChecked(RigheRicercaCodiceParzialeOk);
  f.CheckBox_RicDes->setChecked(RigheRicercaDescrParzialeOk);
  f.CheckBox_AggQta->setChecked(RigheAggiornaQtaScOk);
  f.CheckBox_Nascondi->setChecked(RigheNascondiDatiOk);
  f.CheckBox_Foto->setChecked(RigheFotoOk);
  f.CheckBox_QtaPos->setChecked(RigheSoloQtaPositivaOk);
  f.CheckBox_Sottoscorta->setChecked(RigheSottoscortaOk);
  f.CheckBox_InsNvo->setChecked(Opzioni.nuovoProdotto);
  f.CheckBox_Rip->setChecked(Opzioni.riporta);
  f.CheckBox_RipArt->setChecked(Opzioni.riportaArticolo);
  f.CheckBox_RipBar->setChecked(Opzioni.riportaBarre);
  f.CheckBox_RipFor->setChecked(Opzioni.riportaFornitore);
  f.CheckBox_Maiusc->setChecked(Opzioni.maiuscolo);
  f.CheckBox_Colori->setChecked(Opzioni.colori);
  ImpostaModoImporto(Opzioni.modoImporto);
}

}  // namespace

void AzzeraStatoPreparazioneDettaglio() {
  DettaglioApertoOk = false;
  AccessoCostiDettaglio = false;
  CampoGiacenzaDettaglio = false;
  ColoreRigheDocumento = 0;
  StatoGeometriaDettaglio = 0;
  PaginaInizialeDettaglio = 0;
  Opzioni = OpzioniSessione();
}

void PreparaDettaglioDocumento() {
  TFormMfat3& f = F();
  const bool vendita = DocDiVendita();
  const int tipo = TipoDocAttivo;
  const Rec_TestFatt2v& t = TestataDocAttiva.REC;

  // Rights, stock field, visibility by type and side.
  AccessoCostiDettaglio = AccessoCostiAcquisto();
  CampoGiacenzaDettaglio = CampoAttivoValido(ArchivioArticoli, 22);
  f.JvSg->setColumnCount(NumColonneDettaglio);
  f.SpinEdit_Posizione->setValue(1);
  f.RadioButton_RateAuto->setChecked(true);
  Visibile("MenuContrattoModifica", tipo == TipoDocOrdineCliente);
  Visibile("MenuContrattoVedi", tipo == TipoDocOrdineCliente);
  f.Label_QtaMag->setVisible(CampoGiacenzaDettaglio);
  Visibile("MenuEsportaOnLine", ModoOffLine == 1);
  Visibile("MenuStorico", ComandiRiservatiOk);
  Visibile("MenuLogDocumenti", ComandiRiservatiOk);
  Visibile("MenuSalvaNuovo", AperturaInModifica);
  f.Button_Dupl->setVisible(AperturaInModifica);
  Visibile("MenuCartella", CartellaDocumentoOk);
  f.Button_Cartella->setVisible(CartellaDocumentoOk);
  Visibile("MenuSottoscorta", false);
  Visibile("MenuArticoliFornitore", (vendita || !CampoAttivoValido(ArchivioArticoli, 23))
                                        ? CampoAttivoValido(ArchivioArticoli, 46)
                                        : true);
  Visibile("MenuCostoUltimo", !vendita);
  f.CheckBox_Sottoscorta->setVisible(vendita && CampoGiacenzaDettaglio);
  f.CheckBox_Foto->setVisible(ArchivioArticoli != nullptr && ArchivioArticoli->DAT.GestFotoOk);
  f.CheckBox_QtaPos->setVisible(vendita);
  Visibile("MenuAumentoCosti", !vendita);
  Visibile("MenuControlloDdt", TipoDocInInsieme(TipiDocFatture));
  Visibile("MenuApriArchivio", tipo >= 3 && tipo <= 7 && ArchiviAggiuntiviAttivi());
  Visibile("MenuRicercaAltro", tipo >= 3 && tipo <= 7 && ArchiviAggiuntiviAttivi());
  const bool rapida = ArchivioArticoli != nullptr && ArchivioArticoli->DAT.GestRicercaRapidaOk;
  Visibile("MenuRicercaRapida", rapida);
  for (const char* nome :
       {"MenuSceltaMagazzini", "MenuSpostaMerce", "MenuCaricaAltroMag", "MenuMagazzinoAttivo"})
    Visibile(nome, false);

  // The grouped duplicate.
  QString raggruppato = QStringLiteral("come Duplicato Raggruppato");
  if (DuplicaSuBollettario && BollettarioDuplica >= 0 && BollettarioDuplica < NumSerieDoc)
    raggruppato = QStringLiteral("Raggruppato in \"") +
                  NomeBollettario(BollettarioDuplica).left(33) + QLatin1Char('"');
  Didascalia("MenuBollRaggruppato", raggruppato);

  // The side's texts and colours, the headings.
  f.Label_Prezzo->setText(vendita ? QStringLiteral("Prezzo di vendita")
                                  : QStringLiteral("Costo d'acquisto"));
  ColoreRigheDocumento =
      t.NotaCreditoOk ? 0xFCCDE2 : (vendita ? ColoreRigheAlterne : ColoreRigheAlterneAcquisti);
  f.Label_PrezzoScontato->setText(TestoPrezzoCosto() + QStringLiteral(" scontato"));
  ImpostaIntestazioniColonne();
  if (f.JvSg->rowCount() > 1) f.JvSg->setCurrentCell(1, ColCodice());
  f.Label_Restano->setText(vendita ? QStringLiteral("Restano") : QStringLiteral("Totale"));

  MostraListinoApplicato();
  // Warehouse, payment date, posting button.
  if (BloccaMagazzinoOrigineOk) ImpostaMagazzinoAttivo(MagazzinoOrigineBloccato);
  MostraDataPagamento();
  const bool contabilizza =
      (tipo == TipoDocFatturaAcquisto || tipo == TipoDocDdtAcquisto) && t.TipoDocForn2 != 0;
  f.BitBtn7->setVisible(contabilizza);
  Visibile("MenuContabilizza", contabilizza);

  // The entry options.
  MostraOpzioniRicordate();
  ImpostaRiportaCodice();

  // The cost analysis menu, for those allowed to see costs.
  Visibile("MenuAnalisiCosti", AccessoCostiDettaglio);
  Suggerimento("MenuAnalisiCosti",
               vendita ? QStringLiteral("Analizza i costi, l'utile e il ricarico degli articoli")
                       : QStringLiteral("Analizza i costi e l'eventuale aumento degli articoli"));
  f.CheckBox_TotStampa->setChecked(true);

  // Look, pages, the first page.
  ImpostaAspettoGriglieDettaglio();
  PreparaPagineNoteVuoti(true);
  QWidget* prima = PaginaIniziale(PaginaInizialeDettaglio);
  f.AttivaPagina(f.PaginaVisibile(prima) ? prima : f.TabSheet_Totali);

  // Posting, amount choice, price tables, menus.
  ImpostaOpzioniContabilizzazione();
  f.RadioButton_Prezzo->setText(QStringLiteral("il ") + TestoPrezzoCosto());
  const bool tabelle = vendita && TabellaPrezziQtaOk &&
                       (TabellaPrezziUnicaOk ||
                        (ArchivioArticoli != nullptr && ArchivioArticoli->DAT.iNcTabPrz > 0));
  Visibile("MenuPrezziQuantita", tabelle);
  Visibile("MenuTabellaPrezzi", tabelle);
  MostraOpzioniContabilizzazione();
  MostraMenuFunzioni();
  MostraIvaPrimaRata();
}

void ImpostaDidascalieArchivi() {
  const QString p = NomeElementiArticoli();
  const QString s = NomeElementoArticoli();
  const QString c = NomeElementoArchivio(ArchivioIntestatario).isEmpty()
                        ? QStringLiteral("Cliente")
                        : NomeElementoArchivio(ArchivioIntestatario);
  TFormMfat3& f = F();
  if (QAction* menu = f.Voce(QStringLiteral("MenuArticoli"))) menu->setText(p);
  Didascalia("MenuListaPersonale",
             QStringLiteral("Lista ") + p + QStringLiteral(" Personalizzabile"));
  Didascalia("MenuElencoPredefinito",
             QStringLiteral("Elenco ") + p + QStringLiteral(" Predefiniti"));
  Didascalia("MenuElencoCarica", QStringLiteral("Carica ") + p);
  Didascalia("MenuFotoArticolo", QStringLiteral("Foto ") + s);
  Didascalia("MenuListinoPersonale", QStringLiteral("Listino Personale ") + c);
  Didascalia("MenuSottoscorta", QStringLiteral("Ricerca ") + p + QStringLiteral(" Sottoscorta"));
  Didascalia("MenuArticoliFornitore",
             QStringLiteral("Ricerca ") + p + QStringLiteral(" su \"") +
                 (DocDiVendita() ? QStringLiteral("Ultimi Clienti") : QStringLiteral("Fornitori")) +
                 QLatin1Char('"'));
  Didascalia("MenuRaggruppa", QStringLiteral("Raggruppa ") + p);
  Didascalia("MenuCliente", QStringLiteral("Anagrafica ") + c);
  if (QToolButton* anag = f.Tasto(QStringLiteral("MenuCliente"))) {
    anag->setText(c);
    anag->setToolTip(QStringLiteral("Visualizza l'anagrafica ") + c);
  }
  f.Button_RiportaScad->setToolTip(
      QStringLiteral("Riporta il codice scadenze impostato sul relativi campo dell'anagrafica ") +
      c);
  Suggerimento("MenuListaImporta", QStringLiteral("Consente di importare la lista ") + p +
                                       QStringLiteral(" personalizzabile per ogni ") + c);
  Didascalia("MenuDuplicati", s + QStringLiteral(" Duplicato"));
  Didascalia("MenuAnalisiMovimenti", QStringLiteral("&Analisi Movimenti"));
  f.CheckBox_InsNvo->setText(QStringLiteral("Inserisci un nuovo ") + s +
                             QStringLiteral(" se il codice digitato non esiste"));
  f.Button_VisArt->setText(QStringLiteral("Visualizza ") + s);
  const bool anagrafiche =
      ApriAnagraficheAmmesso && (FormInser == nullptr || !FormInser->isVisible());
  Visibile("MenuCliente", anagrafiche);
  f.Button_RiportaScad->setVisible(anagrafiche);
}

StatoComandiDettaglio CalcolaComandiDettaglio(bool modificabile, bool campoCauzioni) {
  StatoComandiDettaglio c;
  c.modifica = modificabile;
  c.salvaContinua = modificabile;
  c.salva = modificabile || ComandiRiservatiOk;
  c.sblocca = !modificabile && ModificaTrasferiti != 2;
  c.cauzioni = GestioneCauzioni > 0 && ComandiRiservatiOk && campoCauzioni;
  const QString resi = QStringLiteral("\"Resi\" e \"Cauzioni\"");
  c.didascaliaCauzioni = ResiDaCauzioni ? QStringLiteral("Raggruppa i ") + resi
                                        : QStringLiteral("Calcola le \"Cauzioni\"");
  c.firma = GestioneFirma;
  c.quotaBeni = QuotaBeniSignificativi > 0 && ComandiRiservatiOk;
  return c;
}

void AbilitaComandiDettaglio() {
  F().ApplicaComandiDettaglio(
      CalcolaComandiDettaglio(DocModificabileOk, CampoAttivoValido(ArchivioArticoli, 86)));
}

int ContaRigheDettaglio() {
  const platform::Griglia& g = GrigliaDettaglio();
  const int codice = ColCodice();
  const int descrizione = ColDescrizione();
  int righe = 0;
  for (int r = g.rowCount() - 1; r >= 1; --r) {
    if (!g.Cella(codice, r).trimmed().isEmpty() || !g.Cella(descrizione, r).trimmed().isEmpty()) {
      righe = r;
      break;
    }
  }
  const bool h = righe > 0;
  const bool hd = h && DocModificabileOk;
  Abilita({"MenuCopiaRighe", "MenuAggiungiRighe", "MenuListaCrea", "MenuElencoCrea",
           "MenuCatalogoFoto", "MenuStampaEtichette", "MenuAnalisiCosti", "MenuAggiornaAnagrafica",
           "MenuCreaTutti", "MenuCreaAuto", "MenuPrimaColonna", "MenuPrezziQuantita",
           "MenuScorporaTutte", "MenuAggiungiIvaTutte", "MenuVenditaDettaglio"},
          h);
  Abilita({"MenuAssegnaTotale",   "MenuOmaggio",           "MenuInserisciRiga",
           "MenuInvertiQuantita", "MenuModificaColonna",   "MenuAggAuto",
           "MenuAggScelta",       "MenuNonValorizzati",    "MenuDecodifica1",
           "MenuDecodifica2",     "MenuDecodifica3",       "MenuSommaQta",
           "MenuSottraiQta",      "MenuEliminaCodiceQta0", "MenuEliminaSenzaCodice",
           "MenuEliminaVuote",    "MenuEliminaImporto0",   "MenuCancellaRigheCon",
           "MenuCancellaRiga",    "MenuContrassegna"},
          hd);
  TFormMfat3& f = F();
  f.Button_Su->setEnabled(hd);
  f.Button_Giu->setEnabled(hd);
  f.SpinEdit_Righe->setEnabled(hd);
  Abilita({"MenuInserisciMultiplo", "MenuIncollaDa", "MenuIncollaSostituendo",
           "MenuIncollaAggiungendo", "MenuIncollaColonna"},
          DocModificabileOk);
  Abilitato("MenuDBDefault", true);
  return righe;
}

QString TitoloDettaglio() {
  QString titolo = QStringLiteral("Dati ") + NomeDocumento + QLatin1Char(' ') + TitoloDocNumero();
  if (!DocModificabileOk) titolo += QStringLiteral(" <<<Doc. Protetto>>>");
  if (FormMfat3 != nullptr && FormMfat3->Button_FtPa->isVisible() &&
      !TestataDocAttiva.REC.nf_Xml.trimmed().isEmpty())
    titolo += QStringLiteral("  (") + TestataDocAttiva.REC.nf_Xml.trimmed() + QLatin1Char(')');
  if (DettaglioModificato && DocModificabileOk) titolo += QStringLiteral(" [modific.]");
  QString risultato;
  PrefissoCaption(titolo, risultato);
  return risultato;
}

void AggiornaTitoloDettaglio() {
  TFormMfat3& f = F();
  f.setWindowTitle(TitoloDettaglio());
  f.BitBtn1->setText(DettaglioModificato ? QStringLiteral("Annulla") : QStringLiteral("Chiudi"));
}

void RipristinaPosizioneDettaglio() {
  if (StatoGeometriaDettaglio == 2) return;
  TFormMfat3& f = F();
  RipristinaGeometriaForm(f, QStringLiteral("FormMfat3"));
  StatoGeometriaDettaglio = ZoomFormAttivo() ? 2 : 1;
  if (StatoGeometriaDettaglio == 2) ImpostaAspettoGriglieDettaglio();
}

void SalvaPosizioneDettaglio() {
  if (StatoGeometriaDettaglio == 2) return;
  SalvaGeometriaForm(F());
}

void CaricaInfoDettaglio(int n) {
  CaricaInfoRtf(F().RichEdit_Info, true, QStringLiteral("FormMfat3"), n);
}

void DisponiPannelloTotali() {
  // The photo and the analysis group share, 210 to 150, the room the page leaves beside the
  // totals, the panel's labels and the check boxes (their stretch is set when the page is
  // built), so that the check boxes are never pushed out of sight; here only their bounds.
  TFormMfat3& f = F();
  f.Panel_Foto->setMinimumWidth(70);
  f.Panel_Foto->setMaximumWidth(420);
  f.GroupBox_Analisi->setMinimumWidth(0);
  f.GroupBox_Analisi->setMaximumWidth(300);
}

void DisponiTastiera() {
  TFormMfat3& f = F();
  if (f.Panel_Tastiera == nullptr) return;
  const int u = std::max(10, (f.Panel_Tastiera->width() - 42) / 13);
  for (auto it = f.TastiTastiera.cbegin(); it != f.TastiTastiera.cend(); ++it)
    it.value()->setMinimumWidth(u);
}

void MostraGruppoAnalisi() {
  TFormMfat3& f = F();
  const bool nascosto = (f.CheckBox_Foto->isChecked() && f.width() <= 890) ||
                        (DocDiAcquisto() && !CampoAttivoValido(ArchivioFornitori, 38));
  f.GroupBox_Analisi->setVisible(!nascosto);
}

void MostraOpzioniRicerca() {
  TFormMfat3& f = F();
  const bool riporta = f.CheckBox_Rip->isChecked();
  for (QCheckBox* c : {f.CheckBox_RipArt, f.CheckBox_RipBar, f.CheckBox_RipFor})
    c->setVisible(riporta);
  const bool importo = f.CheckBox_Importo->isChecked();
  f.RadioButton_Sconto->setVisible(importo);
  f.RadioButton_Prezzo->setVisible(importo);
  f.CheckBox_ScPiu->setVisible(importo && f.RadioButton_Sconto->isChecked());
  f.MostraPagina(f.TabSheet_Riepilogo, f.CheckBox_TotStampa->isChecked());
}

void ImpostaModoImporto(int modo) {
  TFormMfat3& f = F();
  f.CheckBox_Importo->setChecked(modo > 0);
  f.CheckBox_ScPiu->setChecked(modo == 1);
  f.RadioButton_Sconto->setChecked(modo == 1 || modo == 3);
  f.RadioButton_Prezzo->setChecked(modo == 2);
  MostraOpzioniRicerca();
}

int ModoImporto() {
  TFormMfat3& f = F();
  if (!f.CheckBox_Importo->isChecked()) return 0;
  if (f.RadioButton_Prezzo->isChecked()) return 2;
  return f.CheckBox_ScPiu->isChecked() ? 1 : 3;
}

void SalvaOpzioniDettaglio() {
  TFormMfat3& f = F();
  RigheRicercaCodiceParzialeOk = f.CheckBox_RicCod->isChecked();
  RigheRicercaDescrParzialeOk = f.CheckBox_RicDes->isChecked();
  RigheAggiornaQtaScOk = f.CheckBox_AggQta->isChecked();
  RigheNascondiDatiOk = f.CheckBox_Nascondi->isChecked();
  RigheFotoOk = f.CheckBox_Foto->isChecked();
  RigheSoloQtaPositivaOk = f.CheckBox_QtaPos->isChecked();
  RigheSottoscortaOk = f.CheckBox_Sottoscorta->isChecked();
  Opzioni.nuovoProdotto = f.CheckBox_InsNvo->isChecked();
  Opzioni.riporta = f.CheckBox_Rip->isChecked();
  Opzioni.riportaArticolo = f.CheckBox_RipArt->isChecked();
  Opzioni.riportaBarre = f.CheckBox_RipBar->isChecked();
  Opzioni.riportaFornitore = f.CheckBox_RipFor->isChecked();
  Opzioni.maiuscolo = f.CheckBox_Maiusc->isChecked();
  Opzioni.colori = f.CheckBox_Colori->isChecked();
  Opzioni.totaleStampa = f.CheckBox_TotStampa->isChecked();
  Opzioni.modoImporto = ModoImporto();
  PaginaInizialeDettaglio = f.ComboBox_Pagina->currentIndex() + 1;
}

void ImpostaRiportaCodice() {
  TFormMfat3& f = F();
  if (f.CheckBox_Rip->isChecked() && !f.CheckBox_RipArt->isChecked() &&
      !f.CheckBox_RipBar->isChecked() && !f.CheckBox_RipFor->isChecked()) {
    f.CheckBox_RipArt->setChecked(true);
    f.CheckBox_RipFor->setChecked(true);
  }
  MostraOpzioniRicerca();
}

void MostraMenuFunzioni() {
  TFormMfat3& f = F();
  f.Button_Calcola->setVisible(f.PaginaVisibile(f.TabSheet_Scadenze) &&
                               f.RadioButton_RateMan->isChecked() &&
                               TestataDocAttiva.REC.COPASC9 != 300);
  Visibile("MenuAnalisiMovimenti", true);
  const bool personale = DocDiVendita() && (GestioneListiniPers != 0 || AggiornaListiniPers != 0);
  Visibile("MenuListinoPersonale", personale);
  Visibile("MenuAggListinoPers", personale);
  Visibile("MenuListinoPersonalizzato", personale);
  Visibile("MenuArticoliCollegati", CampoAttivoValido(ArchivioArticoli, 87));
}

void AbilitaProduzione() {
  const bool produzione = ProduzioneAttiva();
  Abilita({"MenuProduzioneManuale", "MenuProduzioneAuto", "MenuLotto", "MenuGraficoDB"},
          produzione);
}

void DidascalieColonnaAttiva() {
  const platform::Griglia& g = GrigliaDettaglio();
  const QString titolo = g.Cella(g.currentColumn(), 0);
  const QString tra = QLatin1Char('"') + titolo + QLatin1Char('"');
  Didascalia("MenuInserisciMultiplo", QStringLiteral("Inserimento Multiplo ") + tra);
  Didascalia("MenuDigitaFinoA", QStringLiteral("Digita fino a ") + tra);
  Didascalia("MenuModificaColonna", QStringLiteral("Modifica dati colonna ") + tra);
}

void TraduciDettaglio() {
  NessunaAzione();
}

void NessunaAzione() {}

}  // namespace qo
