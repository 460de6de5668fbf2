#pragma once

// A document as a value: its identity (type, year, series, number), key, header, rows, note
// and archived files.
//
// The store's routines of reading and saving (document_io.h), numbering
// (document_numbering.h), store files (store_files.h), totals (document_totals.h), articles
// (document_articles.h), access (document_access.h), look-ups and the document's files
// (files/) take the document they work on, as a const Documento& or a Documento& (or its type
// where only the type counts), and read no global of the current document: they work on any
// document, two at once, or one built in a test. The same holds for the lists, names and file
// names (document_lists.h), the texts of a header and the checks (texts/), the e-invoice file
// names, the row services and the deposits; the document types' parameter set
// (documents/types) takes the type and series it loads. The series are kept per type
// (document_records.h).
//
// The engines below the editor are given the document too: the print engine and its values
// (the e-invoice entries of a print read from that document's own data), the XML writer and
// the e-invoice window, the cash-journal, stock, statement, due-date and collection postings,
// the batch output (which takes the document the editor has just saved instead of reading it
// again), the transfers and the summaries.
//
// The editor's own document, DocumentoAttivo(), with the globals that name its parts and the
// editor's one-line forms of the store's routines on it, lives with the editor
// (document_header/current_document.h), which only the editor, the shell and the areas above
// them include. The windows below the editor that need its year or type are handed them by
// their caller (the data copies, the cash-journal search, the layout editor, which takes the
// type and series of the document being output); the EURITMO and FILCONAD writers and the
// summary export are handed the document or type they work on. A few windows below the editor
// still reach it through a service the shell installs (each named in its folder's installed
// services): the archived-files folder of the registries' tables, the label print of a
// document's rows, the contracts' print, and the rows shown by the statement and by the
// transfer selection (lent to the editor's grid routine for the time of the display).

#include "documents/store/document_records.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <iterator>

namespace qo {

// The rows of a document: the doubly-linked list of ARTC nodes that the editor and the
// store work on, owned by the value. Copying copies every node (the copy's article caches
// start empty); destroying frees them.
class RigheDocumento {
 public:
  RigheDocumento() = default;
  RigheDocumento(const RigheDocumento& altre);
  RigheDocumento(RigheDocumento&& altre) noexcept;
  RigheDocumento& operator=(const RigheDocumento& altre);
  RigheDocumento& operator=(RigheDocumento&& altre) noexcept;
  ~RigheDocumento();

  // Appends a node made with new, which the rows then own.
  ARTC& AccodaNodo(ARTC* nodo);
  // Unlinks the first node and gives it to the caller; null when there are no rows.
  ARTC* StaccaTesta();
  // Appends a copy of the row (its links and article cache are not copied); returns the node.
  ARTC& Accoda(const ARTC& riga);
  ARTC& Accoda(const Rec_DettFatt2v& rec);
  // Frees every row.
  void Libera();
  int Conta() const;
  bool Vuote() const { return Testa == nullptr; }

  template <typename Nodo>
  class Iteratore {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = ARTC;
    using difference_type = std::ptrdiff_t;
    using pointer = Nodo*;
    using reference = Nodo&;
    Iteratore() = default;
    explicit Iteratore(Nodo* nodo) : nodo_(nodo) {}
    reference operator*() const { return *nodo_; }
    pointer operator->() const { return nodo_; }
    Iteratore& operator++() {
      nodo_ = nodo_->Pasucc;
      return *this;
    }
    Iteratore operator++(int) {
      Iteratore prima = *this;
      nodo_ = nodo_->Pasucc;
      return prima;
    }
    bool operator==(const Iteratore& altro) const = default;

   private:
    Nodo* nodo_ = nullptr;
  };
  using iterator = Iteratore<ARTC>;
  using const_iterator = Iteratore<const ARTC>;
  iterator begin() { return iterator(Testa); }
  iterator end() { return iterator(); }
  const_iterator begin() const { return const_iterator(Testa); }
  const_iterator end() const { return const_iterator(); }

  // Equal when they hold the same rows in the same order: every stored field of each row
  // and the values computed on it (amount, weight, costs, actual quantity, origin, e-invoice
  // note); the article caches and the work marks are not compared.
  bool operator==(const RigheDocumento& altre) const;

  // First and last node; null when there are no rows. The editor's globals for its current
  // document's rows (document_header/current_document.h) refer to these two members.
  ARTC* Testa = nullptr;
  ARTC* Coda = nullptr;
};

// The same stored fields and computed values (see RigheDocumento::operator==).
bool RigheUguali(const ARTC& a, const ARTC& b);

struct Documento {
  std::int32_t Tipo = TipoDocPreventivo;  // type code (TipoDocFattura, ...)
  std::int32_t Anno = 0;                  // year of the store
  std::int32_t Bollettario = 0;           // series 0..11 (A..L)
  std::int32_t Numero = 0;                // document number = record number of its key
  FILEKEY_TESTFATT2f Chiave;
  FileRec_TestFatt2v Testata;
  RigheDocumento Righe;
  // The document's rich-text note as stored (empty when it has none) and the archived files
  // of the document (full paths), as the store's readers find them.
  QString Nota;
  QStringList FileArchiviati;
  // Set by the computation of the totals when an amount found no free line of the four of
  // the VAT summary: the totals are wrong and the document must not be saved or output.
  // Not stored, and not compared.
  bool RiepilogoIvaIncompleto = false;

  bool operator==(const Documento& altro) const;
};

// The header of a new document: state 'A', the working date, price list 1, no counterpart,
// the default invoice kind and the total-lock code of the settings.
FileRec_TestFatt2v TestataDocNuova();

// Sums over the rows of a document (retail-sale payment rows left out).
double SommaQuantitaRighe(const RigheDocumento& righe);
double SommaColonnaAggRighe(const RigheDocumento& righe, int n);

// The row routines of document_records.h on a document's rows (the forms there work on the
// current document's).
void InserisciRigaInTesta(RigheDocumento& righe, ARTC* riga);
void AccodaRiga(RigheDocumento& righe, ARTC* riga);
void InserisciPrimaDellUltima(RigheDocumento& righe, ARTC* riga);
void InserisciRigaDescrizioneInTesta(RigheDocumento& righe, const QString& testo);
void AccodaRigaDescrizione(RigheDocumento& righe, const QString& testo);
void EliminaRiga(RigheDocumento& righe, ARTC*& riga);
void AzzeraRifDistintaRighe(RigheDocumento& righe, bool mantieni);
void AzzeraRaggruppamentoRighe(RigheDocumento& righe);
void InvertiQuantitaNotaCredito(RigheDocumento& righe);
void OrdinaRigheDescrizioni(RigheDocumento& righe, int modo);
void CodiciSenzaSuffissoRighe(RigheDocumento& righe);
bool ControllaIvaZeroRighe(RigheDocumento& righe);
bool ControllaTabellaIvaRighe(const RigheDocumento& righe);
// False when a row could not be written or the file could not be opened or closed.
bool SalvaRigheSuFile(const RigheDocumento& righe, const QString& nomeFile, bool accoda);
bool CaricaRigheDaFile(RigheDocumento& righe, const QString& nomeFile);

}  // namespace qo
