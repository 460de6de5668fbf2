// The rows editor's posting commands: "Contabilizza Documento" and "Magazzino".

#include "document_lines/editor/rows_editor_services.h"
#include "document_lines/editor/rows_editor_window.h"
#include "document_lines/editor/supplier_postings_window.h"
#include "document_lines/grid/grid_to_rows.h"
#include "document_lines/posting/document_posting.h"
#include "document_lines/prices/row_costs.h"
#include "document_lines/saving/editing_loop.h"

#include "cashjournal/active_account.h"
#include "cashjournal/posting.h"
#include "cashjournal/posting_frame.h"
#include "cashjournal/registration_notes.h"
#include "cashjournal/registration_numbers.h"
#include "document_header/current_document.h"
#include "document_header/editing_state.h"
#include "document_header/header_editor_window.h"
#include "document_header/header_store.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_records.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/settings/multi_user_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/warehouse_names.h"
#include "foundation/windows/messages/messages.h"
#include "registry/archive/archive_context.h"
#include "registry/values/field_queries.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace qo {

bool DocumentoPagatoDettaglio = false;
QString PnotaDefaultVendite;
QString PnotaDefaultAcquisti;
SceltePaginaContabilizzazione ScelteContabilizzazioneDettaglio;

void AzzeraStatoContabilizzazioneDettaglio() {
  AzzeraStatoContabilizzazioneInSospeso();
  AzzeraStatoRegPnotaFornitore();
  DocumentoPagatoDettaglio = false;
  PnotaDefaultVendite.clear();
  PnotaDefaultAcquisti.clear();
  ScelteContabilizzazioneDettaglio = SceltePaginaContabilizzazione();
}

namespace {

// The saved default posting list of the document's side.
QString& PnotaDefaultLato() {
  return DocDiAcquisto() ? PnotaDefaultAcquisti : PnotaDefaultVendite;
}

}  // namespace

OpzioniContabilizzazione OpzioniContabilizzazioneDettaglio(const SceltePaginaContabilizzazione& s,
                                                           int tipo, const QString& listaDocumento,
                                                           const QString& listaPredefinita) {
  OpzioniContabilizzazione op;
  op.Magazzino = s.Magazzino;
  op.EstrattoConto = s.EstrattoConto;
  op.Scadenze = s.Scadenze;
  op.PrimaNota = s.PrimaNota;
  // The due dates go into the book the "Scadenzario" box names.
  if (s.Scadenzario > 0) op.Scadenzario = s.Scadenzario;
  op.Imponibile = s.Imponibile;
  op.Imposta = s.Imposta;
  op.Totale = s.Totale;
  op.Righe =
      RigheDaListaPnota(listaDocumento.trimmed().isEmpty() ? listaPredefinita : listaDocumento);
  // The editor's frame has no "Pagamento" line for invoices and delivery notes.
  if (tipo == 1 || tipo == 2 || tipo == 5 || tipo == 6) {
    op.Righe[RigaPagamento].Visibile = false;
    op.Righe[RigaPagamento].Attiva = false;
  }
  return op;
}

StatoPulsanteContabilizza CalcolaPulsanteContabilizza(const SceltePaginaContabilizzazione& s,
                                                      int tipo, bool contabilizzato,
                                                      bool pulsanteVisibile,
                                                      const QString& magazzino,
                                                      bool magazzinoComeFattura) {
  StatoPulsanteContabilizza stato;
  stato.abilitato = !contabilizzato &&
                    (s.Magazzino || (tipo == 5 && (s.Scadenze || s.PrimaNota || s.EstrattoConto)));
  if (pulsanteVisibile && tipo == 5) {
    QString lettere;
    AggiungiLetteraContabilizza(s.Magazzino, QLatin1Char('M'), lettere);
    AggiungiLetteraContabilizza(s.EstrattoConto, QLatin1Char('E'), lettere);
    AggiungiLetteraContabilizza(s.PrimaNota, QLatin1Char('P'), lettere);
    AggiungiLetteraContabilizza(s.Scadenze, QLatin1Char('S'), lettere);
    stato.testo = QStringLiteral("Contabilizza doc. (") + lettere + QLatin1Char(')');
    stato.testoMagazzino = magazzino;
  } else {
    stato.testo = QStringLiteral("Contabilizza Documento");
    stato.testoMagazzino = magazzinoComeFattura ? QStringLiteral("Q.tà+") + magazzino
                                                : QStringLiteral("Quantità Attuale");
  }
  return stato;
}

void ContabilizzaDocumento(bool soloMagazzino) {
  const int primoNumero = NumProgrPNota;
  ContiNonRegistrati.clear();
  DistribuisciCostiCommerciali();
  ChiudiModificaDettaglio();
  if (RigheDocAttivo == nullptr) return;
  const OpzioniContabilizzazione op =
      OpzioniContabilizzazioneDettaglio(ScelteContabilizzazioneDettaglio, TipoDocAttivo,
                                        TestataDocAttiva.REC.sRegPnotaDoc2, ParametriPnotaFatture);
  // One act with the save that follows (ChiudiDettaglio below leads to it), which writes the
  // posted marks: FaseSalvataggio concludes it.
  ApriContabilizzazioneInSospeso(
      (soloMagazzino ? QStringLiteral("Carico del magazzino del documento N. ")
                     : QStringLiteral("Contabilizzazione del documento N. ")) +
      QString::number(NumDocAttivo) + QLatin1Char('/') + QString::number(AnnoDocAttivo));
  ContabilizzaDocumentoEditor(DocumentoAttivoInSerie(), soloMagazzino, op);
  LiberaRigheDoc();
  if (!soloMagazzino && FormMfat1 != nullptr) {
    FinestraTestata().CheckBox2->setChecked(true);
    AggiornaGruppoStato();
  }
  LogDocumento(soloMagazzino ? QStringLiteral("Carico del solo Magazzino")
                             : QStringLiteral("Contabilizzazione"));
  const bool avvisoPrimaNota = !ContabilizzaAllApertura && AvvisoRegPrimaNota(primoNumero);
  if (!avvisoPrimaNota && !ContabilizzaAllApertura)
    MostraTesto(QStringLiteral("Contabilizzazione effettuata"));
  if (!ContabilizzaAllApertura) ChiudiDettaglio(10);
}

void AggiungiLetteraContabilizza(bool flag, QChar lettera, QString& testo) {
  if (!flag) return;
  if (!testo.isEmpty()) testo += QLatin1Char('/');
  testo += lettera;
}

void MostraPulsanteContabilizza() {
  if (FormMfat3 == nullptr) return;
  TFormMfat3& f = FinestraDettaglio();
  QString magazzino;
  NomeMagazzino(magazzino);
  const StatoPulsanteContabilizza stato = CalcolaPulsanteContabilizza(
      ScelteContabilizzazioneDettaglio, TipoDocAttivo, TestataDocAttiva.REC.ScaricatoMag != 0,
      f.BitBtn7->isVisible(), magazzino, MagazzinoComeFattura);
  f.BitBtn7->setEnabled(stato.abilitato);
  if (QAction* voce = f.Voce(QStringLiteral("MenuContabilizza"))) voce->setEnabled(stato.abilitato);
  f.BitBtn7->setText(stato.testo);
  f.CheckBox_Mag->setText(stato.testoMagazzino);
}

void ImpostaOpzioniContabilizzazione() {
  if (FormMfat3 == nullptr) return;
  TFormMfat3& f = FinestraDettaglio();
  f.CheckBox_Mag->setChecked(ContabMagazzino);
  f.CheckBox_Sc->setChecked(ContabScadenzario);
  f.CheckBox_Pn->setChecked(ContabPrimaNota);
  f.CheckBox_ec->setChecked(ContabEstrattoConto);
}

void MostraOpzioniContabilizzazione() {
  if (FormMfat3 == nullptr) return;
  TFormMfat3& f = FinestraDettaglio();
  const int tipo = TipoDocAttivo;
  const bool acquisto = tipo == 5 || tipo == 6;
  f.CheckBox_Mag->setVisible(acquisto);
  f.CheckBox_ec->setVisible(tipo == 5);
  f.CheckBox_Pn->setVisible(tipo == 5);
  f.CheckBox_Sc->setVisible(tipo == 5);
  // The confirmation is offered while the options are shown and the stock can still change.
  const bool modificabile = TestataDocAttiva.REC.ScaricatoMag == 0;
  if (tipo == 1 || tipo == 2 || tipo == 5 || tipo == 6)
    for (QCheckBox* c : {f.CheckBox_Mag, f.CheckBox_ec, f.CheckBox_Pn, f.CheckBox_Sc})
      c->setEnabled(modificabile);
  f.CheckBox_Conferma->setVisible(acquisto && modificabile);
  MostraDescrizioneCodiceScadenze();
}

bool ControllaContiDettaglio() {
  if (FormMfat3 == nullptr) return true;
  TFormMfat3& f = FinestraDettaglio();
  if (!f.CheckBox_Pn->isChecked()) return true;
  // The rows as the frame shows them: a row ticked needs its account and its code; the
  // payment row only on a paid document. An office with no cash-journal account in use has
  // nothing to choose from and is not asked at every save (the posting itself reports the
  // accounts it could not post on).
  const TFrameDatPnco& frame = *f.Frame_Pnco;
  if (frame.ComboBox[RigaImponibile]->count() == 0) return true;
  bool mancano = false;
  for (int i : {RigaImponibile, RigaImposta, RigaTotale, RigaPagamento}) {
    if (i == RigaPagamento && !DocumentoPagatoDettaglio) continue;
    if (!frame.CheckBox[i]->isChecked()) continue;
    const bool conto = frame.ComboBox[i]->currentIndex() >= 0 &&
                       !NumeroDaVoceConto(frame.ComboBox[i]->currentText()).isEmpty();
    if (!conto || frame.Edit[i]->text().trimmed().isEmpty()) mancano = true;
  }
  return !mancano || ConfermaTradotto(QStringLiteral("Conti Prima Nota non definiti. Continuo?"));
}

bool VerificaContiPrimaNota() {
  if (FormMfat3 == nullptr) return true;
  TFormMfat3& f = FinestraDettaglio();
  if ((TipoDocAttivo == 1 || TipoDocAttivo == 5) && f.PaginaVisibile(f.TabSheet_PrimaNota))
    return ControllaContiDettaglio();
  return true;
}

void MostraStatoPagamento(bool pagato) {
  DocumentoPagatoDettaglio = pagato;
  if (FormMfat3 == nullptr) return;
  QLabel* etichetta = FinestraDettaglio().Label_Pagato;
  const QString parola = DocDiVendita() ? QStringLiteral("Incassato") : QStringLiteral("Pagato");
  if (pagato) {
    etichetta->setText(QStringLiteral("Documento ") + parola);
    etichetta->setStyleSheet(QString());
  } else {
    etichetta->setText(QStringLiteral("Doc. NON ") + parola);
    etichetta->setStyleSheet(QStringLiteral("color: red"));
  }
}

void MostraDataPagamento() {
  if (FormMfat3 == nullptr) return;
  TFormMfat3& f = FinestraDettaglio();
  const int tipo = TipoDocAttivo;
  const bool visibile =
      !f.Label_Pagato->isHidden() && DocumentoPagatoDettaglio && (tipo == 1 || tipo == 5);
  f.Label_DataPag->setVisible(visibile);
  f.DateTimePicker_Pag->setVisible(visibile);
  const bool etichetta = DataPagamentoModificabile() && DocumentoPagatoDettaglio;
  f.Label_DataPag->setEnabled(etichetta);
  f.DateTimePicker_Pag->setEnabled(etichetta && DocModificabileOk);
}

void MostraPaginaPrimaNota() {
  if (FormMfat3 == nullptr) return;
  TFormMfat3& f = FinestraDettaglio();
  const int tipo = TipoDocAttivo;
  const bool contabilizzato = TestataDocAttiva.REC.ScaricatoMag != 0;

  const bool pagina = tipo == 1 || (tipo == 5 && f.CheckBox_Pn->isChecked());
  f.MostraPagina(f.TabSheet_PrimaNota, pagina);
  if (QAction* voce = f.Voce(QStringLiteral("MenuDatiPrimaNota"))) voce->setVisible(pagina);
  if (pagina) f.Frame_Pnco->VisModifica(DocModificabileOk);

  // The dates by type.
  f.Label_DataReg->setText(tipo == 3                ? QStringLiteral("Data di Consegna")
                           : tipo == 4              ? QStringLiteral("Valido fino al")
                           : tipo == 1 || tipo == 5 ? QStringLiteral("Data di Registrazione")
                                                    : QStringLiteral("Data di Riferimento"));
  const bool fattura = tipo == 1 || tipo == 5;
  f.Label_DataComp->setText(QStringLiteral("Data di Competenza"));
  for (QWidget* w : std::initializer_list<QWidget*>{f.Label_DataComp, f.Label_Pagato,
                                                    f.DateTimePicker3, f.Button_DataComp})
    w->setVisible(fattura);

  // The posting options of purchase invoices and purchase delivery notes.
  MostraOpzioniContabilizzazione();
  MostraPulsanteContabilizza();

  if (tipo == 1 || tipo == 2 || tipo == 5 || tipo == 6) {
    for (QCheckBox* c : {f.CheckBox_Mag, f.CheckBox_ec, f.CheckBox_Pn, f.CheckBox_Sc})
      c->setEnabled(!contabilizzato);
    // The frame's rows: shown with the cash-journal box or on a sales invoice, open to change
    // with the document, and never the payment row.
    TFrameDatPnco& frame = *f.Frame_Pnco;
    frame.setVisible(!f.CheckBox_Pn->isHidden() || tipo == 1);
    frame.setEnabled(DocModificabileOk);
    frame.CheckBox[RigaPagamento]->setChecked(false);
    frame.CheckBox[RigaPagamento]->setVisible(false);
    frame.AbilitaCompPnota();
  }
  if (tipo == 2 || tipo == 3 || tipo == 4 || tipo == 7) {
    f.GroupBox_Totali->setTitle(QStringLiteral(" Importi "));
  } else {
    f.Label_Contab->setText(contabilizzato
                                ? QStringLiteral("Nella contabilizzazione sono stati aggiornati:")
                                : QStringLiteral("Durante la contabilizzazione aggiornare:"));
    f.GroupBox_Totali->setTitle(contabilizzato ? QStringLiteral(" Importi ")
                                               : QStringLiteral(" Importi da contabilizzare: "));
  }
  MostraOpzioniContabilizzazione();
  MostraDataPagamento();
}

void InizioDatiPrimaNota() {
  if (FormMfat3 == nullptr) return;
  FinestraDettaglio().Frame_Pnco->InizioFrameDatPnco(TestataDocAttiva.REC.sRegPnotaDoc2,
                                                     PnotaDefaultLato(), false, DocDiAcquisto());
}

void FineDatiPrimaNota(bool salvaInAnagrafica) {
  if (FormMfat3 == nullptr) return;
  TFormMfat3& f = FinestraDettaglio();
  if (!f.PaginaVisibile(f.TabSheet_PrimaNota)) return;
  QString lista;
  f.Frame_Pnco->FineFrameDatPnco(PnotaDefaultLato(), lista);
  // A supplier whose field 22 ("Cod. Prima Nota") is blank keeps the list as its own. On a
  // customer field 22 is "Categoria A", which a posting list would overwrite: left alone.
  RecArchivio* parte = ArchivioIntestatario;
  if (salvaInAnagrafica && DocDiAcquisto() && parte != nullptr && parte->PElemtr != nullptr &&
      CampoAttivoValido(parte, 22) &&
      LeggiCampoElementoNumPulito(parte, parte->PElemtr, 22).isEmpty())
    AggiornaCampoElementoNum(parte->PElemtr, parte, 22, lista);
  if (f.CheckBox_Pn->isChecked()) TestataDocAttiva.REC.sRegPnotaDoc2 = lista;
}

bool DataPagamentoModificabile() {
  return TipoDocAttivo == 5 && TestataDocAttiva.REC.TipoDocForn2 >= 2 &&
         TestataDocAttiva.REC.ScaricatoMag == 0;
}

}  // namespace qo
