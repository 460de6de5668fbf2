// The rows editor's posting commands: "Contabilizza Documento" and "Magazzino".

#include "document_lines/editor/rows_editor_services.h"
#include "document_lines/editor/rows_editor_window.h"
#include "document_lines/editor/supplier_postings_window.h"
#include "document_lines/grid/grid_to_rows.h"
#include "document_lines/posting/document_posting.h"
#include "document_lines/prices/row_costs.h"
#include "document_lines/saving/editing_loop.h"
#include "document_lines/totals/editor_totals.h"

#include "cashjournal/active_account.h"
#include "cashjournal/posting.h"
#include "cashjournal/posting_frame.h"
#include "cashjournal/registration_numbers.h"
#include "document_header/current_document.h"
#include "document_header/editing_state.h"
#include "document_header/header_editor_window.h"
#include "document_header/header_store.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_records.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/registration_notes.h"
#include "foundation/settings/multi_user_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/warehouse_names.h"
#include "foundation/windows/messages/messages.h"
#include "registry/archive/archive_context.h"
#include "registry/values/field_queries.h"

#include <vector>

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

namespace {

// The records of a row list, to be put back after a routine that changes them.
class RigheComeDigitate {
 public:
  explicit RigheComeDigitate(const RigheDocumento& righe) {
    for (const ARTC* r = righe.Testa; r != nullptr; r = r->Pasucc) {
      nodi_.push_back(r);
      record_.push_back(r->REC);
    }
  }
  // Each row changed since made again from its record as a new node of it would be; a list
  // whose nodes changed is freed, so that the save reads the rows from the grid again.
  void Ripristina(RigheDocumento& righe) const {
    std::size_t i = 0;
    for (const ARTC* r = righe.Testa; r != nullptr; r = r->Pasucc, ++i) {
      if (i < nodi_.size() && nodi_[i] == r) continue;
      righe.Libera();
      return;
    }
    if (i != nodi_.size()) {
      righe.Libera();
      return;
    }
    i = 0;
    for (ARTC* r = righe.Testa; r != nullptr; r = r->Pasucc, ++i) {
      if (r->REC == record_[i]) continue;
      RinnovaRiga(*r, record_[i]);
      CalcolaImportoRiga(*r);
    }
  }

 private:
  std::vector<const ARTC*> nodi_;
  std::vector<Rec_DettFatt2v> record_;
};

}  // namespace

void ContabilizzaDocumento(bool soloMagazzino) {
  const int primoNumero = NumProgrPNota;
  ContiNonRegistrati.clear();
  DistribuisciCostiCommerciali();
  // The save that follows (ChiudiDettaglio below leads to it) takes the rows and the totals
  // read here, as a save from the rows editor does.
  IniziaTotaliSalvataggio();
  ChiudiModificaDettaglio();
  if (RigheDocAttivo == nullptr) {
    ConcludiTotaliSalvataggio();
    return;
  }
  const OpzioniContabilizzazione op =
      OpzioniContabilizzazioneDettaglio(ScelteContabilizzazioneDettaglio, TipoDocAttivo,
                                        TestataDocAttiva.REC.sRegPnotaDoc2, ParametriPnotaFatture);
  // One act with the save that follows (ChiudiDettaglio below leads to it), which writes the
  // posted marks: FaseSalvataggio concludes it.
  ApriContabilizzazioneInSospeso(
      (soloMagazzino ? QStringLiteral("Carico del magazzino del documento N. ")
                     : QStringLiteral("Contabilizzazione del documento N. ")) +
      QString::number(NumDocAttivo) + QLatin1Char('/') + QString::number(AnnoDocAttivo));
  // The stock update changes some of the rows it moves (a zero quantity taken as one, the
  // default article code): the document keeps its rows as typed, which the save stores.
  const RigheComeDigitate digitate(DocumentoAttivo().Righe);
  ContabilizzaDocumentoEditor(DocumentoAttivoInSerie(), soloMagazzino, op);
  digitate.Ripristina(DocumentoAttivo().Righe);
  if (!soloMagazzino && FormMfat1 != nullptr) {
    FinestraTestata().MostraScaricato(true);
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
  f.ApplicaPulsanteContabilizza(CalcolaPulsanteContabilizza(
      ScelteContabilizzazioneDettaglio, TipoDocAttivo, TestataDocAttiva.REC.ScaricatoMag != 0,
      f.PulsanteContabilizzaMostrato(), magazzino, MagazzinoComeFattura));
}

void ImpostaOpzioniContabilizzazione() {
  if (FormMfat3 == nullptr) return;
  SceltePaginaContabilizzazione s = ScelteContabilizzazioneDettaglio;
  s.Magazzino = ContabMagazzino;
  s.Scadenze = ContabScadenzario;
  s.PrimaNota = ContabPrimaNota;
  s.EstrattoConto = ContabEstrattoConto;
  FinestraDettaglio().MostraCaselleContabilizzazione(s);
}

VistaOpzioniContabilizzazione CalcolaOpzioniContabilizzazione(int tipo, bool contabilizzato) {
  VistaOpzioniContabilizzazione v;
  const bool acquisto = tipo == 5 || tipo == 6;
  v.magazzino = acquisto;
  v.estrattoConto = tipo == 5;
  v.primaNota = tipo == 5;
  v.scadenze = tipo == 5;
  // The confirmation is offered while the options are shown and the stock can still change.
  v.impostaAbilitate = tipo == 1 || tipo == 2 || tipo == 5 || tipo == 6;
  v.abilitate = !contabilizzato;
  v.conferma = acquisto && !contabilizzato;
  return v;
}

void MostraOpzioniContabilizzazione() {
  if (FormMfat3 == nullptr) return;
  FinestraDettaglio().ApplicaOpzioniContabilizzazione(
      CalcolaOpzioniContabilizzazione(TipoDocAttivo, TestataDocAttiva.REC.ScaricatoMag != 0));
  MostraDescrizioneCodiceScadenze();
}

bool ContiPrimaNotaMancanti(const std::vector<RigaContoPrimaNota>& righe, bool pagato) {
  for (const RigaContoPrimaNota& r : righe) {
    if (r.riga == RigaPagamento && !pagato) continue;
    if (!r.spuntata) continue;
    if (!r.conto || r.codice.trimmed().isEmpty()) return true;
  }
  return false;
}

bool ControllaContiDettaglio() {
  if (FormMfat3 == nullptr) return true;
  if (!ScelteContabilizzazioneDettaglio.PrimaNota) return true;
  // The rows as the frame shows them. An office with no cash-journal account in use has
  // nothing to choose from and is not asked at every save (the posting itself reports the
  // accounts it could not post on).
  bool contiInUso = false;
  const std::vector<RigaContoPrimaNota> righe = FinestraDettaglio().RigheContiPrimaNota(contiInUso);
  if (!contiInUso) return true;
  return !ContiPrimaNotaMancanti(righe, DocumentoPagatoDettaglio) ||
         ConfermaTradotto(QStringLiteral("Conti Prima Nota non definiti. Continuo?"));
}

bool VerificaContiPrimaNota() {
  if (FormMfat3 == nullptr) return true;
  TFormMfat3& f = FinestraDettaglio();
  if ((TipoDocAttivo == 1 || TipoDocAttivo == 5) && f.PaginaVisibile(f.TabSheet_PrimaNota))
    return ControllaContiDettaglio();
  return true;
}

VistaStatoPagamento CalcolaStatoPagamento(bool pagato, bool vendita) {
  const QString parola = vendita ? QStringLiteral("Incassato") : QStringLiteral("Pagato");
  if (pagato) return {QStringLiteral("Documento ") + parola, false};
  return {QStringLiteral("Doc. NON ") + parola, true};
}

void MostraStatoPagamento(bool pagato) {
  DocumentoPagatoDettaglio = pagato;
  if (FormMfat3 == nullptr) return;
  FinestraDettaglio().ApplicaStatoPagamento(CalcolaStatoPagamento(pagato, DocDiVendita()));
}

void MostraDataPagamento() {
  if (FormMfat3 == nullptr) return;
  const int tipo = TipoDocAttivo;
  const bool etichetta = DataPagamentoModificabile() && DocumentoPagatoDettaglio;
  FinestraDettaglio().ApplicaDataPagamento(DocumentoPagatoDettaglio && (tipo == 1 || tipo == 5),
                                           etichetta, etichetta && DocModificabileOk);
}

VistaPrimaNota CalcolaVistaPrimaNota(int tipo, bool contabilizzato, bool primaNotaScelta) {
  VistaPrimaNota v;
  v.pagina = tipo == 1 || (tipo == 5 && primaNotaScelta);
  v.etichettaData = tipo == 3                ? QStringLiteral("Data di Consegna")
                    : tipo == 4              ? QStringLiteral("Valido fino al")
                    : tipo == 1 || tipo == 5 ? QStringLiteral("Data di Registrazione")
                                             : QStringLiteral("Data di Riferimento");
  v.fattura = tipo == 1 || tipo == 5;
  // The frame's rows: shown with the cash-journal box (purchase invoices) or on a sales
  // invoice, open to change with the document, and never the payment row.
  v.righeFrame = tipo == 1 || tipo == 2 || tipo == 5 || tipo == 6;
  v.frameVisibile = tipo == 5 || tipo == 1;
  if (tipo == 2 || tipo == 3 || tipo == 4 || tipo == 7) {
    v.titoloTotali = QStringLiteral(" Importi ");
  } else {
    v.testoContabilizzazione =
        contabilizzato ? QStringLiteral("Nella contabilizzazione sono stati aggiornati:")
                       : QStringLiteral("Durante la contabilizzazione aggiornare:");
    v.titoloTotali = contabilizzato ? QStringLiteral(" Importi ")
                                    : QStringLiteral(" Importi da contabilizzare: ");
  }
  return v;
}

void MostraPaginaPrimaNota() {
  if (FormMfat3 == nullptr) return;
  TFormMfat3& f = FinestraDettaglio();
  const int tipo = TipoDocAttivo;
  const bool contabilizzato = TestataDocAttiva.REC.ScaricatoMag != 0;
  const VistaPrimaNota v =
      CalcolaVistaPrimaNota(tipo, contabilizzato, ScelteContabilizzazioneDettaglio.PrimaNota);
  f.ApplicaPaginaPrimaNota(v, DocModificabileOk);
  // The posting options of purchase invoices and purchase delivery notes.
  MostraOpzioniContabilizzazione();
  MostraPulsanteContabilizza();
  if (v.righeFrame)
    f.ApplicaRigheFramePrimaNota(!contabilizzato, v.frameVisibile, DocModificabileOk);
  f.ApplicaTotaliPrimaNota(v);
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
  if (ScelteContabilizzazioneDettaglio.PrimaNota) TestataDocAttiva.REC.sRegPnotaDoc2 = lista;
}

bool DataPagamentoModificabile() {
  return TipoDocAttivo == 5 && TestataDocAttiva.REC.TipoDocForn2 >= 2 &&
         TestataDocAttiva.REC.ScaricatoMag == 0;
}

}  // namespace qo
