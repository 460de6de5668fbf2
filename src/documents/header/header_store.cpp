/*
 * Links the header editor's controls to the current header record, TestataDocAttiva.REC: it works
 * out whether the document may be edited, shows that on the controls and copies their content back
 * into the record. Two state bytes hold the printed and posted flags between the filling of the
 * window and the store. A change in the state group recomputes DocModificabileOk and only then
 * applies it, since the applying step just reads the flag. RegistraTestata takes a snapshot of the
 * record, overwrites it and compares the two to mark the document changed; for a new document it
 * can end in the duplicate search, which reads the record just stored.
 */
#include "documents/header/header_store.h"

#include "documents/header/document_status_window.h"
#include "documents/header/editing_state.h"
#include "documents/header/header_additional_data.h"
#include "documents/header/header_editor_window.h"
#include "documents/header/party_binding.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_numbering.h"
#include "documents/store/document_totals.h"
#include "documents/store/texts/document_checks.h"
#include "documents/store/texts/type_names.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/dates/dates.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "foundation/windows/messages/wait_window.h"
#include "platform/radio_group.h"
#include "registry/archive/archive_context.h"
#include "registry/windows/categories.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

namespace qo {

// Bytes rather than booleans because single bits count: the lock rule tests bit 8 of the printed
// state, while the boxes only show whether a byte is above zero.
std::uint8_t StatoStampatoTestata = 0;
std::uint8_t StatoScaricatoTestata = 0;

void AzzeraStatoRegistraTestata() {
  StatoStampatoTestata = 0;
  StatoScaricatoTestata = 0;
}

namespace {

const QString ColoreRosso = QStringLiteral("color: #FF0000;");

// isVisibleTo asks whether the control would show if the form did, so the answer does not depend
// on the form itself being on screen. Without a form it is false.
bool Visibile(const QWidget* w) {
  return FormMfat1 != nullptr && w->isVisibleTo(FormMfat1);
}

// Trimming comes after the cleaning, so blanks left at the ends by removed characters go too.
QString Pulito(const QLineEdit* e) {
  return PulisciControlli(e->text()).trimmed();
}

// Read-only rather than disabled, so the text of a locked document can still be selected and
// copied.
void ImpostaSolaLettura(std::initializer_list<QLineEdit*> campi, bool solaLettura) {
  for (QLineEdit* e : campi) e->setReadOnly(solaLettura);
}

}  // namespace

// --- Editable state.

bool DocumentoModificabile(int modificaTrasferiti, bool sbloccato, int tipo, std::uint8_t stampato,
                           std::uint8_t bloccaTotali, bool scaricato, bool trasferito) {
  // Parameter 0 or the unlock tick decides before any state is looked at: with parameter 1, an
  // invoice whose output byte is 8 is locked until sbloccato is true.
  if (modificaTrasferiti == 0 || sbloccato) return true;
  // The output byte locks invoices only, and only through bit 8: 12 (8 + 4) locks, 4 does not. The
  // totals lock at exactly 1, for every type.
  const bool bloccato = (tipo == TipoDocFattura && (stampato & 8) != 0) || bloccaTotali == 1;
  if (scaricato || bloccato) return false;
  // The transferred flag locks just the two delivery note types; on an invoice the same box means
  // collected or paid and leaves it editable.
  return !(trasferito && (tipo == TipoDocDdt || tipo == TipoDocDdtAcquisto));
}

// While the window holds a document, its boxes and the printed byte are the source, because they
// can be ahead of the record until RegistraTestata runs. Otherwise the record is read. TpBloccaTot
// comes from the record in both cases.
void CalcolaDocModificabile() {
  const Rec_TestFatt2v& t = TestataDocAttiva.REC;
  if (FormMfat1 == nullptr || !FormMfat1->Riempita) {
    DocModificabileOk =
        DocumentoModificabile(ModificaTrasferiti, ModificaSbloccataOk, TipoDocAttivo,
                              t.StampatoDoc3, t.TpBloccaTot, t.ScaricatoMag != 0, t.TrasfIncass);
    return;
  }
  TFormMfat1& f = *FormMfat1;
  DocModificabileOk = DocumentoModificabile(ModificaTrasferiti, f.CheckBox6->isChecked(),
                                            TipoDocAttivo, StatoStampatoTestata, t.TpBloccaTot,
                                            f.CheckBox2->isChecked(), f.CheckBox3->isChecked());
}

// Reads DocModificabileOk without recomputing it, so CalcolaDocModificabile has to run first
// whenever the state group or the lock has changed.
void ApplicaDocModificabile() {
  TFormMfat1& f = FinestraTestata();
  const bool m = DocModificabileOk;
  for (QWidget* w : std::initializer_list<QWidget*>{
           f.CheckBox_SpPy, f.CheckBox5_NcReso, f.CheckBox_FtPa, f.CheckBox_Sempl,
           f.DateTimePicker1, f.Panel5, f.SpeedButton_CbDest, f.Button_Azz, f.Button_Tab,
           f.CheckBox_ModDom, f.Button1_dm, f.Button_RicCli, f.Button_RicPers, f.Button_TabNomeDoc,
           f.JvXPButton2, f.ComboBox_Contr})
    w->setEnabled(m);
  // A TpIvaPerCassa of 2 or more keeps the box disabled even in an editable document. The box can
  // only express 0 or 1, and RegistraTestata leaves those higher values untouched as well.
  f.CheckBox_Iva->setEnabled(m && TestataDocAttiva.REC.TpIvaPerCassa < 2);
  for (QWidget* w : std::initializer_list<QWidget*>{
           f.Button_AggRisp, f.Button_AggSingRisp, f.Button_AzzRisp, f.Button_Inc, f.Button_SvCont})
    w->setVisible(m);
  ImpostaSolaLettura(
      {f.Edit1_NomeDoc, f.Edit2,  f.Edit7,  f.Edit8,      f.Edit9,      f.Edit14,    f.Edit15,
       f.Edit16,        f.Edit17, f.Edit18, f.Edit19,     f.Edit20,     f.Edit28,    f.Edit28b,
       f.Edit29_Contr,  f.Edit30, f.Edit31, f.Edit_TpPag, f.Edit_ImPag, f.Edit_DtPag},
      !m);
  // Locked only when the party archive has this field active; without an archive or without the
  // field, it stays writable even in a locked document.
  f.Edit29_Esz->setReadOnly(
      !m && ArchivioIntestatario != nullptr &&
      NumCampoAttivo(ArchivioIntestatario, CampoIntestatario::EsenzioneConai) > 0);
  f.StringGrid1->ImpostaModifica(m);
  // Reserved commands keep saving available on a locked document.
  f.BitBtn3_Salva->setEnabled(m || ComandiRiservatiOk);
  f.CheckBox_Mod->setVisible(m || ApriAnagraficheAmmesso);
  AggiornaFasiLavorazione();
  f.Button_Pn->setVisible(true);
}

void AggiornaEtichetteStato() {
  TFormMfat1& f = FinestraTestata();
  // Wraps only a non-empty text, so a state without a description adds no empty brackets to the
  // label.
  const auto tra = [](const QString& testo) {
    return testo.isEmpty() ? QString() : QStringLiteral(" (") + testo + QLatin1Char(')');
  };
  f.Label_c1->setText(f.CheckBox1->text() + tra(TestoStatoUscita(StatoStampatoTestata)));
  f.Label_c2->setText(f.CheckBox2->text() + tra(TestoFlagsDoc(StatoScaricatoTestata, QString())));
  f.Label_c3->setText(f.CheckBox3->text());
}

void AggiornaGruppoStato() {
  TFormMfat1& f = FinestraTestata();
  const bool sblocca = f.CheckBox6->isChecked();
  // Kept in a global as well, because CalcolaDocModificabile uses it in place of the box when the
  // window holds no document.
  ModificaSbloccataOk = sblocca;
  // Enabling these boxes is also what lets the status panel open: ModificaStatoStampato and
  // ModificaStatoScaricato return at once when their box is disabled.
  for (QWidget* w :
       std::initializer_list<QWidget*>{f.CheckBox1, f.CheckBox2, f.CheckBox3, f.CheckBox_AggImp})
    w->setEnabled(sblocca);
  const std::pair<QCheckBox*, QLabel*> coppie[] = {
      {f.CheckBox1, f.Label_c1}, {f.CheckBox2, f.Label_c2}, {f.CheckBox3, f.Label_c3}};
  for (const auto& [box, etichetta] : coppie)
    etichetta->setStyleSheet(box->isChecked() ? ColoreRosso : QString());
  f.CheckBox_ModDom->setVisible(sblocca);

  // The order matters: compute the flag, apply it to the controls, then set RadioGroup1, which
  // depends on the new flag and also on the posted box.
  CalcolaDocModificabile();
  ApplicaDocModificabile();
  f.RadioGroup1->setEnabled(!f.CheckBox2->isChecked() && DocModificabileOk &&
                            !BloccaDifferitoImmediato);
  f.CheckBox_Iva->setStyleSheet(f.CheckBox_Iva->isChecked() ? ColoreRosso : QString());

  const bool fattura = TipoDocInInsieme(TipiDocFatture);
  if (fattura) {
    // An amount already entered shows the payment fields even before the invoice is marked as
    // collected. With 100 in the field and the box clear, the label reads "Acconto:"; ticking the
    // box turns it into "Incasso:" on a sale and "Pagamento:" on a purchase.
    const bool pagamento = f.CheckBox3->isChecked() || !f.Edit_ImPag->text().trimmed().isEmpty();
    for (QLineEdit* e : {f.Edit_TpPag, f.Edit_ImPag, f.Edit_DtPag}) e->setVisible(pagamento);
    f.Label_Pag_Trasf->setVisible(f.CheckBox3->isChecked() || pagamento);
    f.Label_Pag_Trasf->setText(!f.CheckBox3->isChecked() ? QStringLiteral("Acconto:")
                               : DocDiVendita()          ? QStringLiteral("Incasso:")
                                                         : QStringLiteral("Pagamento:"));
  } else {
    for (QLineEdit* e : {f.Edit_TpPag, f.Edit_ImPag, f.Edit_DtPag}) e->setVisible(false);
    // Delivery notes record their transfer in the third box, the remaining types outside the
    // invoices in the second.
    const QCheckBox* trasferito = TipoDocInInsieme(TipiDocDdt) ? f.CheckBox3 : f.CheckBox2;
    f.Label_Pag_Trasf->setVisible(trasferito->isChecked());
    f.Label_Pag_Trasf->setText(NomeTipoDocSottotipo(0) + QStringLiteral(" trasferito ") +
                               TestoRifEvasione(true, StatoScaricatoTestata));
  }
}

// The click's own toggle does not count: the panel works on the byte and the box is then set from
// it, so leaving the byte at 0 clears the box again. Labels and group are refreshed last because
// both read the new state.
void ModificaStatoStampato() {
  TFormMfat1& f = FinestraTestata();
  if (!f.Mostrata || !f.CheckBox1->isEnabled()) return;
  ModificaStatoDocumento(StatoStampatoTestata, false, QString());
  f.CheckBox1->setChecked(StatoStampatoTestata > 0);
  AggiornaEtichetteStato();
  AggiornaGruppoStato();
}

// Same path as for the printed state, on the posted byte, with the text of the linked document
// handed to the panel. The group refresh matters more here, since a ticked posted box can lock the
// document.
void ModificaStatoScaricato() {
  TFormMfat1& f = FinestraTestata();
  if (!f.Mostrata || !f.CheckBox2->isEnabled()) return;
  ModificaStatoDocumento(StatoScaricatoTestata, true,
                         TestoRifEvasione(false, StatoScaricatoTestata));
  f.CheckBox2->setChecked(StatoScaricatoTestata > 0);
  AggiornaEtichetteStato();
  AggiornaGruppoStato();
}

// --- Changes.

void SegnaDocModificato() {
  // Nothing is marked before the window counts as shown, so storing or filling it earlier does not
  // turn an untouched document into a changed one.
  if (FormMfat1 == nullptr || !FormMfat1->Mostrata) return;
  SegnaDettaglioModificato(true);
  AggiornaTitoloTestata();
}

void AggiornaDataUltimaModifica() {
  Rec_TestFatt2v& t = TestataDocAttiva.REC;
  // The date only moves forward. With 45100.5 stored, a change at 45100.7 replaces it, while one
  // at 45100.2, or a moment of 0, leaves it alone.
  if (OraModificaDoc > DataValoreMinimaModifiche && OraModificaDoc > t.DataUltmMod)
    t.DataUltmMod = OraModificaDoc;
}

// The comparison is an explicit list and exact, with no tolerance on amounts. A field added to the
// record marks the document changed only once it is compared here.
bool TestataCambiata(const Rec_TestFatt2v& a, const Rec_TestFatt2v& b) {
  const bool numeri = a.CodCli1 != b.CodCli1 || a.CodCli2 != b.CodCli2 || a.CodCli3 != b.CodCli3 ||
                      a.NuovoCli != b.NuovoCli || a.SCONTO2PERC != b.SCONTO2PERC ||
                      a.SCONTO3PERC != b.SCONTO3PERC || a.NOMECLIFATT != b.NOMECLIFATT ||
                      a.DGG != b.DGG || a.DMM != b.DMM || a.DAA != b.DAA || a.IncG != b.IncG ||
                      a.IncM != b.IncM || a.IncA != b.IncA || a.ImpIncasso != b.ImpIncasso ||
                      a.SPEBOLLI != b.SPEBOLLI || a.SPEVARIE != b.SPEVARIE ||
                      a.TrasportoDoc != b.TrasportoDoc || a.ScontoPerc1 != b.ScontoPerc1 ||
                      a.ScontoPercAgg != b.ScontoPercAgg || a.TOT_NON_SOGG != b.TOT_NON_SOGG ||
                      a.TotaleRitAcc != b.TotaleRitAcc || a.IVAVARIE != b.IVAVARIE ||
                      a.IVATRASP != b.IVATRASP || a.TOT_IMPONIBILE != b.TOT_IMPONIBILE ||
                      a.TOT_IMPOSTA != b.TOT_IMPOSTA || a.TOT_SCONTOF != b.TOT_SCONTOF ||
                      a.TOT_FATTURA != b.TOT_FATTURA || a.TotaleContrb != b.TotaleContrb ||
                      a.StampatoDoc3 != b.StampatoDoc3 || a.TrasfIncass != b.TrasfIncass ||
                      a.ScaricatoMag != b.ScaricatoMag || a.NotaCreditoOk != b.NotaCreditoOk;
  // A difference in the first group settles the answer before the texts, questions and answers are
  // compared.
  if (numeri) return true;
  const bool testi = a.DestFattNom1 != b.DestFattNom1 || a.DestFattNom2 != b.DestFattNom2 ||
                     a.DestMercNom != b.DestMercNom || a.DestFattInd != b.DestFattInd ||
                     a.DestFattCit != b.DestFattCit || a.DestMercInd != b.DestMercInd ||
                     a.DestMercCit != b.DestMercCit || a.TipoIncasso != b.TipoIncasso ||
                     a.Zona != b.Zona || a.Prov != b.Prov || a.Cap != b.Cap ||
                     a.NomeDoc != b.NomeDoc || a.ALFN_FATT2 != b.ALFN_FATT2 ||
                     a.PartitaIva != b.PartitaIva || a.CodiceFisc != b.CodiceFisc ||
                     a.sRegPnotaDoc2 != b.sRegPnotaDoc2 || a.sScadDoc != b.sScadDoc;
  return testi || a.DOMANDE3 != b.DOMANDE3 || a.RISPOSTE3 != b.RISPOSTE3;
}

// Moves the date in place to the nearest day of the active year. With 2024 active, 15/3/2023
// becomes 1/1/2024 and 10/1/2025 becomes 31/12/2024; a date already in 2024 is untouched and gives
// false.
bool DataNellAnnoAttivo(int& giorno, int& mese, int& anno, int annoAttivo) {
  if (anno == annoAttivo) return false;
  if (anno < annoAttivo) {
    giorno = 1;
    mese = 1;
  } else {
    giorno = 31;
    mese = 12;
  }
  anno = annoAttivo;
  return true;
}

// --- Store.

void RegistraTestata(bool segnalaAnno) {
  // A window that holds no document (none shown since this one started) has nothing to give.
  if (FormMfat1 == nullptr || !FormMfat1->Riempita) return;
  TFormMfat1& f = *FormMfat1;
  Rec_TestFatt2v& t = TestataDocAttiva.REC;

  // 1.
  for (QLineEdit* e : {f.Edit30, f.Edit13, f.Edit14, f.Edit15})
    if (!Visibile(e)) e->clear();
  // The copy has to come before the first assignment to t, otherwise the comparison at the end
  // would miss the fields already overwritten.
  const Rec_TestFatt2v prima = t;

  // 2-3.
  t.NumDoc = NumDocAttivo;
  t.NomeDoc = f.Edit1_NomeDoc->text();
  ImpostaNumeroAlfa(f.Edit2->text());
  t.DestFattNom1 = Pulito(f.Edit3);
  t.DestFattNom2 = Pulito(f.Edit4);
  t.DestFattInd = Pulito(f.Edit5);
  t.Cap = Pulito(f.Edit6);
  // A purchase DdT or supplier order shows a destination holding "|" empty: left empty, it
  // stays as it is.
  const auto destinazione = [](const QLineEdit* e, QString& campo) {
    const QString testo = Pulito(e);
    // The check is on what the stored value shows, not on the value itself: a stored name that the
    // user has emptied is still cleared, and only one that already appeared empty is kept.
    if (testo.isEmpty() && TestoSenzaBarreAcquisto(campo).isEmpty() && !campo.isEmpty()) return;
    campo = testo;
  };
  destinazione(f.Edit7, t.DestMercNom);
  destinazione(f.Edit8, t.DestMercInd);
  t.DestMercCit = Pulito(f.Edit9);
  t.PartitaIva = Pulito(f.Edit_Piva);
  t.CodiceFisc = Pulito(f.Edit_CF);
  RegistraDatiAggiuntivi();
  t.DestFattCit = Pulito(f.Edit21);
  t.Prov = Pulito(f.Edit22);
  t.Zona = Pulito(f.Edit23);

  // 4.
  bool errore = false;
  t.NuovoCli = f.CheckBox4->isChecked();
  // The three fields are paired with the three combo boxes by position, so the order of this array
  // must match ComboCategoria.
  std::int32_t* categorie[] = {&t.CodCli1, &t.CodCli2, &t.CodCli3};
  for (int i = 0; i < 3; ++i) *categorie[i] = NumeroIniziale(f.ComboCategoria[i]->currentText());
  t.TipoIncasso = f.Edit_TpPag->text();
  // All the numeric conversions share errore, so several unreadable fields lead to one report at
  // the end.
  t.ImpIncasso = ConvertiRealeFlag(f.Edit_ImPag->text(), CodFormatoImporti, errore);
  int g = 0, m = 0, a = 0;
  // A blank or unreadable payment date is stored as 0/0/0, whatever the failed reading left in the
  // variables.
  if (!f.Edit_DtPag->text().trimmed().isEmpty() && !LeggiData(f.Edit_DtPag->text(), g, m, a))
    g = m = a = 0;
  t.IncG = static_cast<std::uint16_t>(g);
  t.IncM = static_cast<std::uint16_t>(m);
  t.IncA = static_cast<std::uint16_t>(a);
  const QDate data = f.DateTimePicker1->date();
  int giorno = data.day(), mese = data.month(), anno = data.year();

  // 5.
  if (DataNellAnnoAttivo(giorno, mese, anno, AnnoDocAttivo)) {
    // Both dates are still at hand here: data holds what the picker showed, while giorno, mese and
    // anno have already been moved. The flag silences only the message; the correction happens
    // either way.
    if (segnalaAnno)
      AvvisaTradotto(QStringLiteral("Attenzione! La data del documento (") +
                     FormattaData(data.day(), data.month(), data.year()) +
                     QStringLiteral(") non rientra nell’anno contabile attivo (") +
                     QString::number(AnnoDocAttivo) +
                     QStringLiteral("). La data del documento verrà sostituita con la data: ") +
                     FormattaData(giorno, mese, anno));
    // Keeps the picker from emitting its change signals while the corrected date is put in, so no
    // handler reacts halfway through the store.
    const QSignalBlocker blocco(f.DateTimePicker1);
    f.DateTimePicker1->setDate(QDate(anno, mese, giorno));
    // The rows editor's registration and accrual dates follow the corrected date.
    ForzaDateOk = true;
  }
  t.DGG = static_cast<std::uint16_t>(giorno);
  t.DMM = static_cast<std::uint16_t>(mese);
  t.DAA = static_cast<std::uint16_t>(anno);

  // 6.
  t.ScaricatoMag = StatoScaricatoTestata;
  // The bytes are stored, not the ticks of the boxes, which would lose the single bits.
  t.StampatoDoc3 = StatoStampatoTestata;
  t.TrasfIncass = f.CheckBox3->isChecked();
  t.FE_SemplificataOk = f.CheckBox_Sempl->isChecked();
  t.FatturaPaOk = DocumentoElettronicoTestata();
  // A hidden box counts as not ticked for these two flags, even if it still carries a tick from an
  // earlier document type.
  t.SplitPaymentOk = Visibile(f.CheckBox_SpPy) && f.CheckBox_SpPy->isChecked();
  t.NotaCreditoOk = Visibile(f.CheckBox5_NcReso) && f.CheckBox5_NcReso->isChecked();
  // Unlike the two flags above, a hidden box leaves the stored value as it is, and a value of 2 or
  // more is never reduced to 0 or 1.
  if (Visibile(f.CheckBox_Iva) && t.TpIvaPerCassa < 2)
    t.TpIvaPerCassa = f.CheckBox_Iva->isChecked();

  // 7. The kind chosen in the group; with the group hidden a kind already given (a deferred
  // invoice made from delivery notes) stays, and a header without one takes the immediate kind.
  const int indice = f.RadioGroup1->ItemIndex();
  if (!Visibile(f.RadioGroup1) || indice < 0) {
    if (t.TipoDocForn2 == 0) t.TipoDocForn2 = 11;
  } else {
    // With two choices, index 0 is stored as 10 and index 1 as 11, the immediate kind; with
    // another number of choices the index itself is the stored value.
    t.TipoDocForn2 = static_cast<std::uint8_t>(f.RadioGroup1->Conta() == 2 ? indice + 10 : indice);
  }

  // 8.
  t.ScontoPercAgg = ConvertiRealeFlag(f.Edit30->text(), CodFormatoPerc, errore);
  t.ScontoPerc1 = ConvertiRealeFlag(f.Edit13->text(), CodFormatoPerc, errore);
  t.SCONTO2PERC = ConvertiInteroFlag(f.Edit14->text(), errore);
  t.SCONTO3PERC = ConvertiInteroFlag(f.Edit15->text(), errore);
  t.TrasportoDoc = ConvertiRealeFlag(f.Edit16->text(), CodFormatoPerc, errore);
  t.IVATRASP = static_cast<float>(ConvertiRealeFlag(f.Edit17->text(), CodFormatoIva, errore));
  t.IVAVARIE = static_cast<float>(ConvertiRealeFlag(f.Edit19->text(), CodFormatoIva, errore));
  t.SPEVARIE = ConvertiRealeFlag(f.Edit18->text(), CodFormatoImporti, errore);
  t.SPEBOLLI = ConvertiRealeFlag(f.Edit20->text(), CodFormatoImporti, errore);
  // With its field hidden PercRitAcc keeps the stored value, whereas PercImpRit just below falls
  // to 0.
  if (Visibile(f.Edit28))
    t.PercRitAcc = static_cast<float>(ConvertiRealeFlag(f.Edit28->text(), CodFormatoPerc, errore));
  t.PercImpRit =
      Visibile(f.Edit28b)
          ? static_cast<float>(ConvertiRealeFlag(f.Edit28b->text(), CodFormatoPerc, errore))
          : 0.0f;
  // The typed sign is dropped because the contribution type decides it further down: -4 typed with
  // the first type is stored as 4, with the third as -4.
  t.PercContrb3 = static_cast<float>(
      std::fabs(ConvertiRealeFlag(f.Edit29_Contr->text(), CodFormatoPerc, errore)));
  // The stored type starts from 1: index 2 gives 3, and no selection (-1) is raised to 0 and gives
  // 1.
  t.TpContributi_123 = static_cast<std::uint8_t>(std::max(0, f.ComboBox_Contr->currentIndex()) + 1);
  t.PercEsenzCONAI = static_cast<float>(
      std::fabs(ConvertiRealeFlag(f.Edit29_Esz->text(), CodFormatoPerc, errore)));
  // Has to follow both the percentage and the type, since it needs the absolute value of one and
  // the new value of the other.
  if (t.TpContributi_123 == 3) t.PercContrb3 = -t.PercContrb3;
  t.IvaContrb3 = static_cast<float>(ConvertiRealeFlag(f.Edit31->text(), CodFormatoIva, errore));
  // Clamped before narrowing to 16 bits, where 70000 would wrap to 4464 and -1 to 65535; here they
  // become 65025 and 0.
  t.TipoLavDoc = static_cast<std::uint16_t>(
      std::clamp(ConvertiInteroFlag(f.Edit32a->text(), errore), 0, 65025));
  t.NumFaseDoc = static_cast<std::uint16_t>(
      std::clamp(ConvertiInteroFlag(f.Edit32b->text(), errore), 0, 65025));
  t.FaseDocFineOk = f.CheckBox_Fase->isChecked();

  // 9-11.
  if (TestataCambiata(prima, t)) SegnaDocModificato();
  // Reported once the whole record is filled, so an unreadable number does not keep the other
  // fields from being stored.
  SegnalaDatiErrati(errore, QStringLiteral("nella testata doc"));
  ImpostaColoreRigheDoc();

  // 12.
  if (NuovoDocumento && ControlloDuplicati) ControllaDuplicatiDoc(false);
}

// --- Duplicates.

int ControllaDuplicatiDoc(bool aRichiesta) {
  TFormMfat1& f = FinestraTestata();
  const Rec_TestFatt2v& t = TestataDocAttiva.REC;
  ApriMessaggioAttesa(QStringLiteral("Controllo i documenti precedentemente inseriti"));
  // Number and date come from the record, the texts from the window, so the record should be up to
  // date before the search; RegistraTestata calls it as its last step.
  const auto cerca = [&] {
    return CercaDocumentoDuplicato(t.NOMECLIFATT, t.NumDoc, t.DGG, false, QString(),
                                   f.Edit7->text(), f.Edit8->text(), f.Edit9->text(),
                                   f.Edit3->text(), f.Edit4->text(), f.Edit2->text(), t.DMM, t.DAA);
  };
  int trovato = cerca();
  QString anno;
  const int criterio = CriterioDuplicatiDoc();
  // The previous year is tried only when the active one gave nothing, and only for criteria 3, 4
  // and 5.
  if (trovato == 0 && DuplicatiAnnoPrecedente && criterio >= 3 && criterio <= 5) {
    // The second search has the same arguments and differs only in the global year. With 2024
    // active it runs under 2023, and a match on 57 is reported as "57/2023". The suffix must be
    // built before the year is restored, and an exit added in between would leave the program in
    // the wrong year.
    --AnnoDocAttivo;
    trovato = cerca();
    if (trovato != 0) anno = QLatin1Char('/') + QString::number(AnnoDocAttivo);
    ++AnnoDocAttivo;
  }
  // The wait window is closed before a result message can open.
  ChiudiMessaggio();
  // An automatic search that finds nothing stays silent; only a requested one says so.
  if (trovato == 0) {
    if (aRichiesta)
      MostraTradotto(QStringLiteral("Nessuna duplicazione del documento è stata trovata"));
  } else if (aRichiesta) {
    AvvisaTradotto(QStringLiteral("Documento già inserito con il N. progressivo ") +
                   QString::number(trovato) + anno);
  } else {
    MostraTradotto(QStringLiteral("Documento simile presente con il N. progressivo ") +
                   QString::number(trovato) + anno);
  }
  // The number alone does not tell the year: 57 is returned for a match in either one, and only
  // the message carries the suffix.
  return trovato;
}

}  // namespace qo
