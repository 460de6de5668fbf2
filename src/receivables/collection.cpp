/*
 * Turns a request to collect or pay into a confirmed posting. IncassaDocumento works out the
 * document's key, reads its header, lets PreparaIncasso derive the starting values and shows the
 * modal window; what the window returns is posted first, and only then does
 * PagaScadenzeSelezionate mark the due dates. Due dates travel as "|" texts: RigheScadenzeIncasso
 * merges the document's list with the book's entries into rows, and CoppieScadenzeDaPagare reduces
 * rows to the date and amount pairs to mark. The active account is shared state, saved before the
 * document is read and restored on every way out after that.
 */
#include "receivables/collection.h"

#include "cashjournal/active_account.h"
#include "documents/store/document_access.h"
#include "documents/store/document_io.h"
#include "documents/store/document_list_items.h"
#include "documents/store/document_records.h"
#include "documents/store/texts/header_texts.h"
#include "foundation/dates/dates.h"
#include "foundation/files/transaction_journal.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "platform/interaction_port.h"
#include "receivables/collection_window.h"
#include "receivables/due_date_entries.h"
#include "receivables/due_date_files.h"
#include "foundation/dates/due_dates.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"

#include <cmath>
#include <memory>

namespace qo {

// Each pass cuts the first group out of what is left, so the next search finds the following one.
// With two groups, "Bonifico [10] [20]" gives fields "10" and "20" and the description "Bonifico"
// followed by the two blanks that stood before the groups. Fields without a group stay empty.
ValoreIncassoScomposto ScomponiValoreIncasso(const QString& valore, int gruppi) {
  ValoreIncassoScomposto v;
  QString resto = valore;
  // The limit of 4 is the size of Campi and holds whatever the caller asks for.
  for (int i = 0; i < gruppi && i < 4; ++i) {
    const qsizetype apre = resto.indexOf(QLatin1Char('['));
    if (apre < 0) break;
    const qsizetype chiude = resto.indexOf(QLatin1Char(']'), apre + 1);
    // A "[" that is never closed ends the search and stays in the description.
    if (chiude < 0) break;
    v.Campi[i] = resto.mid(apre + 1, chiude - apre - 1);
    resto = resto.left(apre) + resto.mid(chiude + 1);
  }
  v.Descrizione = resto;
  return v;
}

// Builds the form that ScomponiValoreIncasso takes apart. Fields are recognised there by position
// alone, so the second account is added only inside the first one's condition: by itself it would
// be read back as account 1.
QString ValoreIncassoPredefinito(const QString& testo, const QString& conto1,
                                 const QString& codice1, bool conto2Ok, const QString& conto2,
                                 const QString& codice2) {
  QString valore = testo.trimmed();
  if (!valore.isEmpty() && !conto1.trimmed().isEmpty() && !codice1.trimmed().isEmpty()) {
    valore += QStringLiteral(" [") + conto1.trimmed() + QStringLiteral("] [") + codice1.trimmed() +
              QLatin1Char(']');
    if (conto2Ok && !conto2.trimmed().isEmpty() && !codice2.trimmed().isEmpty())
      valore += QStringLiteral(" [") + conto2.trimmed() + QStringLiteral("] [") +
                codice2.trimmed() + QLatin1Char(']');
  }
  return valore;
}

// The order of the questions matters, because each one works on what the previous answer left. p
// and saldo may already have been changed when the result is false.
bool ControllaImportiIncasso(double& p, double r, bool& saldo, bool incasso, bool importo2Vuoto) {
  const double tolleranza = ToleranzaConfronto();
  const QString fatto = incasso ? QStringLiteral("incassato") : QStringLiteral("pagato");
  const QString daFare = incasso ? QStringLiteral("incassare") : QStringLiteral("pagare");
  const auto testo = [](double x) { return FormattaNumero(CodFormatoImportiGenerici, false, x); };
  // Only a positive amount typed against a negative one due is questioned. With p = 50 and r =
  // -50, a yes makes p = -50, and the comparison below then finds them equal.
  if (p > 0 && r < 0 &&
      Conferma(QStringLiteral("Gli importi hanno segno diverso. Modifico il segno dell'importo ") +
               fatto + u'?'))
    p = -p;
  const bool uguali = !DiversiOltreTolleranza(p, r, tolleranza);
  // Larger is judged in the direction of p's sign: 120 against 100 asks, and so does -120 against
  // -100, while -80 against -100 does not.
  if (!uguali && ((p > 0 && p > r) || (p < 0 && p < r)) &&
      !Conferma(QStringLiteral("L’importo ") + fatto + QStringLiteral(" è maggiore di quello da ") +
                daFare + QStringLiteral(". Continuo?")))
    return false;
  const QString diversi = QStringLiteral("Gli importi non corrispondono (") + testo(p) +
                          QStringLiteral(" <> ") + testo(r) + QStringLiteral("). ");
  // Two questions settle a mismatch: a yes to the first turns the balance into a part payment, a
  // yes to the second keeps it as a balance, and two refusals stop the registration. The branch
  // below mirrors this for equal amounts marked as part payment.
  if (saldo && !uguali) {
    if (Conferma(diversi + QStringLiteral("Posso effettuare la registrazione in Acconto?")))
      saldo = false;
    else if (!Conferma(diversi + QStringLiteral("Confermi registrazione a Saldo?")))
      return false;
  } else if (!saldo && uguali) {
    if (Conferma(QStringLiteral("Gli importi sono uguali. Confermi registrazione a Saldo?")))
      saldo = true;
    else if (!Conferma(
                 QStringLiteral("Gli importi sono uguali. Confermi registrazione in Acconto?")))
      return false;
  }
  if (importo2Vuoto &&
      !Conferma(QStringLiteral("L’importo sul secondo conto non risulta definito. Confermi "
                               "ugualmente la registrazione?")))
    return false;
  return true;
}

bool RigheScadenzeIncasso(const QString& scadenzeDoc, const QString& campiLibro, bool tutte,
                          QList<RigaScadenzaIncasso>& righe) {
  righe.clear();
  QString lista = scadenzeDoc;
  const QString testoNumero = CampoSuccessivo(lista).trimmed();
  // A blank count is valid and means no rows from the document; the book's entries are still read.
  bool ok = testoNumero.isEmpty();
  int n = 0;
  if (!testoNumero.isEmpty()) n = testoNumero.toInt(&ok);
  if (!ok) {
    MostraErrore(QStringLiteral("Dati numerici errati -> nella lettura della tabella scadenze"));
    return false;
  }
  for (int i = 0; i < n; ++i) {
    RigaScadenzaIncasso r;
    r.Data = CampoSuccessivo(lista).trimmed();
    r.Importo = CampoSuccessivo(lista).trimmed();
    righe.append(r);
  }
  QString libro = campiLibro;
  // Each book entry takes seven fields in this fixed order, and the loop ends only because
  // CampoSuccessivo shortens the text as it reads.
  while (!libro.isEmpty()) {
    const QString data = CampoSuccessivo(libro).trimmed();
    const QString descr = CampoSuccessivo(libro);
    const QString importo = CampoSuccessivo(libro);
    const QString tipo = CampoSuccessivo(libro);
    const QString pagato = CampoSuccessivo(libro);
    const QString dataPag = CampoSuccessivo(libro);
    const QString note = CampoSuccessivo(libro);
    // Dates are compared as text, so both sources must write them alike; the search stops at the
    // first match.
    qsizetype i = 0;
    while (i < righe.size() && righe.at(i).Data != data) ++i;
    if (i == righe.size()) righe.append(RigaScadenzaIncasso{});
    // The reference is taken after the append, which may move the list's elements.
    RigaScadenzaIncasso& r = righe[i];
    r.Data = data;
    r.Descrizione = descr;
    // The book's amount replaces the one from the document's text.
    r.Importo = importo;
    r.Tipo = tipo;
    r.Pagato = pagato;
    r.DataPag = dataPag;
    r.Note = note;
  }
  // Paid rows can be dropped only after the merge, since Pagato is filled from the book alone.
  if (!tutte)
    righe.removeIf([](const RigaScadenzaIncasso& r) { return TestoIndicaPagato(r.Pagato); });
  return true;
}

// With nothing selected, every unpaid dated row is given: two such rows d1 of 50 and d2 of 70
// yield "d1|50|d2|70|".
QString CoppieScadenzeDaPagare(const QList<RigaScadenzaIncasso>& righe) {
  bool selezione = false;
  // Paid rows count here too, so when the only selected row is already paid the result is empty
  // and does not fall back to all rows.
  for (const RigaScadenzaIncasso& r : righe) selezione = selezione || r.Selezionata;
  QString coppie;
  for (const RigaScadenzaIncasso& r : righe) {
    if (TestoVuoto(r.Data) || TestoIndicaPagato(r.Pagato)) continue;
    if (selezione && !r.Selezionata) continue;
    coppie += r.Data + QLatin1Char('|') + r.Importo + QLatin1Char('|');
  }
  return coppie;
}

bool PagaScadenzeSelezionate(const Documento& doc, const QString& coppie, bool incasso, int giorno,
                             int mese, int anno) {
  // Nothing to mark counts as success and shows no message.
  if (coppie.isEmpty()) return true;
  QString messaggio;
  if (PagaScadenzeDocumento(SiglaRifDocumento(doc, false), coppie, CodificaData(giorno, mese, anno),
                            CodiceIncassoPredefinito(incasso), messaggio))
    return true;
  MostraErrore(QStringLiteral("Scadenze non trovate: ") + messaggio);
  return false;
}

ProposteIncasso PreparaIncasso(const RichiestaIncasso& r, const Documento& doc) {
  ProposteIncasso p;
  const bool incasso = r.Tipo == 1;
  p.Incasso = incasso;
  p.NumeroMostrato = r.Documenti;
  p.NumeroMostrato.replace(QLatin1Char('-'), QLatin1Char(' '));
  if (!r.Multiplo)
    p.TestoData = QStringLiteral("data ") + r.DataDoc + QStringLiteral("   anno ") +
                  QString::number(doc.Anno);
  QString nome = r.NomeParte;
  // Qt takes a single "&" in a label as a shortcut mark; doubled, it is shown as a character.
  nome.replace(QLatin1Char('&'), QStringLiteral("&&"));
  p.TestoParte = (incasso ? QStringLiteral("cliente") : QStringLiteral("fornitore")) +
                 QStringLiteral(": ") + nome;
  p.TestoImporto =
      QStringLiteral("Importo doc. ") + r.ImportoDoc +
      (TestoVuoto(r.GiaPagato) ? QString() : QStringLiteral("  pagato ") + r.GiaPagato);
  // An invoice of 1000 with 300 already paid leaves 700.
  p.DaIncassare = ConvertiReale(r.ImportoDoc, CodFormatoImportiGenerici) -
                  ConvertiReale(r.GiaPagato, CodFormatoImportiGenerici);
  const Rec_TestFatt2v& t = doc.Testata.REC;
  // The warning stays off only when the header read is marked in ScaricatoMag and, for a list, the
  // caller also states that all its documents were posted, because only the first one is read
  // here.
  p.AvvisoNonContabilizzato = !(t.ScaricatoMag != 0 && (!r.Multiplo || r.TuttiContabilizzati));
  p.PagaScadenze = !r.Annulla && CodiceScadenzeValido(t.COPASC9);
  p.TabellaScadenze = p.PagaScadenze && !r.Multiplo;
  // Changing or cancelling starts from what the header recorded; Provvigioni keeps its false
  // default.
  if (r.Annulla) {
    p.Importo = ImportoStd(t.ImpIncasso);
    p.TipoIncasso = t.TipoIncasso;
    p.Giorno = t.IncG;
    p.Mese = t.IncM;
    p.Anno = t.IncA;
    p.Saldo = t.TrasfIncass;
  } else {
    p.Importo = ImportoStd(p.DaIncassare);
    p.Giorno = GiornoLavoro;
    p.Mese = MeseLavoro;
    p.Anno = AnnoLavoro;
    p.Saldo = true;
    // Commissions are offered only for a single sales document, with the commission setting other
    // than 0.
    p.Provvigioni = !r.Multiplo && incasso && CalcoloProvvigioni != 0;
    // The party's own collection type when its registry has the field, else the remembered one.
    QString tipoParte;
    RecArchivio* archivio = incasso ? ArchivioClienti : ArchivioFornitori;
    if (archivio != nullptr && archivio->DAT.NcIncPag > 0) {
      // The setting's field number is converted to the position LeggiCampoElemento needs; a
      // position of 0 or less, or a party not found, leaves the type blank and the remembered
      // description is used.
      const int posizione = NumCampoAttivo(archivio, archivio->DAT.NcIncPag);
      ELEM* e = t.NOMECLIFATT > 0 ? CercaElementoCodice(archivio->PE, t.NOMECLIFATT) : nullptr;
      if (posizione > 0 && e != nullptr) tipoParte = LeggiCampoElemento(archivio, e, posizione);
    }
    p.TipoIncasso =
        !TestoVuoto(tipoParte) ? tipoParte : (incasso ? IncassoDescrizione : PagamentoDescrizione);
  }
  p.SiglaRif = SiglaRifDocumento(doc, false);
  p.ScadenzeDoc = t.sScadDoc;
  p.CodiceParte = t.NOMECLIFATT;
  return p;
}

bool IncassaDocumento(const RichiestaIncasso& r) {
  const bool incasso = r.Tipo == 1;
  // The document the window opens on (the first of a list), read into a value of its own.
  Documento doc;
  doc.Tipo = r.Tipo;
  doc.Anno = r.Anno;
  doc.Bollettario = r.Serie;
  if (r.Multiplo) {
    // The first item's number, with its year and series where it names them.
    QString lista = r.Documenti;
    doc.Numero = ConvertiIntero(EstraiDocumentoDaLista(lista, doc.Anno, doc.Bollettario));
  } else {
    bool errore = false;
    const int numero = ConvertiInteroFlag(r.Documenti, errore);
    if (errore)
      MostraErrore(QStringLiteral("Valore numerico errato (") + r.Documenti + QLatin1Char(')'));
    if (numero < 1) return false;
    doc.Numero = numero;
    int g = 0, m = 0, a = 0;
    // A readable document date decides the year, overriding the one in the request.
    if (LeggiData(r.DataDoc.trimmed(), g, m, a)) doc.Anno = a;
  }
  for (int tipo :
       {static_cast<int>(AArticoli78), static_cast<int>(AClienti7), static_cast<int>(AFornitori7)})
    if (!ControllaArchivioEsiste(tipo)) return false;

  auto finestra = std::make_unique<TFormIncDoc>(nullptr, incasso, r.Annulla, r.Multiplo);
  TFormIncDoc& f = *finestra;
  TSaveContoAttivo conto;
  // From here on, any added return must restore the active account first.
  SalvaContoAttivo(conto);
  // PreparaIncasso reads the header's fields, so the header must be loaded before it is called.
  if (!LeggiChiaveETestata(doc) || !AccessoDocumentoAvvisa(doc)) {
    RipristinaContoAttivo(conto);
    return false;
  }
  const ProposteIncasso proposte = PreparaIncasso(r, doc);
  f.Prepara(r, proposte);
  const bool confermata = platform::MostraModale(f) == QDialog::Accepted;
  bool registrato = false;
  if (confermata) {
    DatiIncasso dati = f.Dati();
    // Year and series come from the resolved key, which the date or the list's first item may have
    // changed from the request.
    dati.AnnoDoc = doc.Anno;
    dati.Serie = doc.Bollettario;
    // Cancel mode leaves the pairs empty, so no due date is marked.
    const QString coppie = r.Annulla ? QString() : f.ScadenzeDaPagare();
    // The collection and the due dates it marks paid are one act.
    AttoUnico atto((incasso ? QStringLiteral("Incasso") : QStringLiteral("Pagamento")) +
                   QStringLiteral(" doc. N. ") + proposte.NumeroMostrato);
    const EsitoIncasso esito = RegistraIncasso(dati);
    // The act's failure is tested before the outcome, so the list of failed steps is not shown on
    // top of the act's own message.
    if (AttoFallito()) {
      // Nothing is kept: the act's end tells the person once.
    } else if (esito.Riuscito()) {
      // The due dates are marked paid once the document's postings are in.
      if (!coppie.isEmpty())
        PagaScadenzeSelezionate(doc, coppie, incasso, dati.Giorno, dati.Mese, dati.Anno);
    } else {
      MostraErrore(QStringLiteral("Operazione non completata, non sono stati registrati: ") +
                   esito.PassiFalliti.join(QStringLiteral(", ")) +
                   (coppie.isEmpty()
                        ? QString()
                        : QStringLiteral(". Le scadenze non sono state portate \"Pagate\"")));
    }
    atto.Concludi();
    // Records that the window was confirmed: it is also set after failed steps, which are reported
    // only by the messages above.
    registrato = true;
  }
  RipristinaContoAttivo(conto);
  return registrato;
}

}  // namespace qo
