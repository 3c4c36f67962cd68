#!/usr/bin/perl
# Merges the identical common records (CIEs) of the unwind table of a linked, stripped
# i686 MinGW program, and writes the program again with its .eh_frame that much shorter.
#
#   perl compact_eh_frame.pl PROGRAM.exe PROGRAM.map
#
# The assembler gives every inline function's section of unwind records a common record
# of its own, and GNU ld merges them only in ELF files, so a program keeps hundreds of
# copies of the same two or three (some 25 bytes each). Here each FDE is made to point at
# the first copy, and the others go. Every pointer of the table is relative to its own
# place (the functions, their LSDAs, the personality routine's slot), so the records are
# moved with those pointers worked out again; the table holds no base relocation (checked).
# The records of crt2.o, before the table that crtbegin.o registers (the map says where),
# stay where they are. The sections after .eh_frame keep their addresses; only their
# places in the file move up. The result is read back and compared with the original,
# record by record (the function, its length, its LSDA, its instructions, and its common
# record with the personality routine it names): any difference, or anything this does
# not know, stops it with the program left as it was.
use strict;
use warnings;

my ($exe, $map) = @ARGV;
die "usage: perl compact_eh_frame.pl PROGRAM.exe PROGRAM.map\n" unless defined $map;

sub fail { die "compact_eh_frame: $_[0]\n" }

open my $in, '<:raw', $exe or fail "cannot read $exe: $!";
my $file = do { local $/; <$in> };
close $in;

my $pe = unpack 'V', substr($file, 0x3c, 4);
fail 'not a PE file' unless substr($file, $pe, 4) eq "PE\0\0";
my ($machine, $sections, undef, $symbols, undef, $optSize) = unpack 'v v V V V v', substr($file, $pe + 4, 18);
fail 'not an i686 program' unless $machine == 0x14c;
fail 'the program still has its symbols (strip it first)' if $symbols != 0;
my $opt = $pe + 24;
fail 'not a PE32 program' unless unpack('v', substr($file, $opt, 2)) == 0x10b;
my $imageBase = unpack 'V', substr($file, $opt + 28, 4);
my $fileAlign = unpack 'V', substr($file, $opt + 36, 4);
my $checksumAt = $opt + 64;
my $dirs = $opt + 96;
my ($certRva, $certSize) = unpack 'V V', substr($file, $dirs + 4 * 8, 8);
my ($relocRva, $relocSize) = unpack 'V V', substr($file, $dirs + 5 * 8, 8);
my ($debugRva, $debugSize) = unpack 'V V', substr($file, $dirs + 6 * 8, 8);
fail 'the program is signed' if $certSize;
fail 'the program has a debug directory' if $debugSize;

my $table = $opt + $optSize;
my @sec;
for my $i (0 .. $sections - 1) {
  my $at = $table + 40 * $i;
  my ($name, $vsize, $va, $rawSize, $rawPtr) = unpack 'a8 V V V V', substr($file, $at, 24);
  $name =~ s/\0.*//s;
  push @sec, { at => $at, name => $name, vsize => $vsize, va => $va, rawSize => $rawSize, rawPtr => $rawPtr };
}
my ($eh) = grep { $_->{name} eq '.eh_fram' || $_->{name} eq '.eh_frame' } @sec;
fail 'no .eh_frame section' unless $eh;
my $ehVa = $imageBase + $eh->{va};
my $ehEnd = $eh->{vsize} < $eh->{rawSize} ? $eh->{vsize} : $eh->{rawSize};
my $data = substr($file, $eh->{rawPtr}, $ehEnd);

# The table that the program registers begins with crtbegin.o's records.
open my $mf, '<', $map or fail "cannot read $map: $!";
my $begin;
while (<$mf>) {
  if (/^\s*\.eh_frame\s+0x([0-9a-f]+)\s+0x[0-9a-f]+\s+\S*crtbegin\.o\s*$/) { $begin = hex($1) - $ehVa; last }
}
close $mf;
fail 'the map does not say where crtbegin.o\'s unwind records begin' unless defined $begin;
fail 'crtbegin.o\'s records lie outside .eh_frame' if $begin < 0 || $begin >= $ehEnd;

# No base relocation may point into the table: its pointers would then not all be relative.
my %relocated;
if ($relocSize) {
  my ($rs) = grep { $relocRva >= $_->{va} && $relocRva < $_->{va} + $_->{vsize} } @sec;
  fail 'the base relocations lie in no section' unless $rs;
  my $r = substr($file, $rs->{rawPtr} + $relocRva - $rs->{va}, $relocSize);
  my $p = 0;
  while ($p + 8 <= length $r) {
    my ($page, $size) = unpack 'V V', substr($r, $p, 8);
    last if $size < 8;
    for my $e (unpack 'v*', substr($r, $p + 8, $size - 8)) {
      next if ($e >> 12) == 0;
      my $rva = $page + ($e & 0xfff);
      $relocated{$rva} = 1;
      fail sprintf('a base relocation at 0x%x points into .eh_frame', $rva)
        if $rva >= $eh->{va} && $rva < $eh->{va} + $eh->{vsize};
    }
    $p += $size;
  }
}

# What an indirect pointer's slot holds, and whether the loader relocates it: each object
# has its own slot for the personality routine, so two common records that differ only in
# their slots, both holding the routine's relocated address, mean the same.
sub slot {
  my ($va) = @_;
  my $rva = $va - $imageBase;
  my ($s) = grep { $rva >= $_->{va} && $rva + 4 <= $_->{va} + $_->{rawSize} && $rva + 4 <= $_->{va} + $_->{vsize} } @sec;
  fail sprintf('the slot at 0x%x lies in no section', $va) unless $s;
  return (unpack('V', substr($file, $s->{rawPtr} + $rva - $s->{va}, 4)), $relocated{$rva} ? 1 : 0);
}

sub uleb {
  my ($s, $p) = @_;
  my ($v, $shift) = (0, 0);
  while (1) {
    my $b = ord substr($s, $p++, 1);
    $v |= ($b & 0x7f) << $shift;
    $shift += 7;
    last unless $b & 0x80;
  }
  return ($v, $p);
}

# A pointer's 4 bytes by its encoding: its target when relative to its place, or itself.
sub pointer_size {
  my ($enc) = @_;
  my $format = $enc & 0x0f;
  $enc &= 0x7f;  # indirect: the pointer names a slot that holds the address
  fail sprintf('pointer encoding 0x%02x', $enc) unless $format == 0x00 || $format == 0x03 || $format == 0x0b;
  my $app = $enc & 0x70;
  fail sprintf('pointer encoding 0x%02x', $enc) unless $app == 0x00 || $app == 0x10;
  return 4;
}
sub target { my ($enc, $value, $va) = @_; return ($enc & 0x70) == 0x10 ? ($value + $va) & 0xffffffff : $value }
sub encoded { my ($enc, $target, $va) = @_; return ($enc & 0x70) == 0x10 ? ($target - $va) & 0xffffffff : $target }

# The records from $from, each with what it means independent of its place.
sub parse {
  my ($d, $from, $baseVa) = @_;
  my (@records, %cieAt);
  my $p = $from;
  while ($p + 4 <= length $d) {
    my $len = unpack 'V', substr($d, $p, 4);
    if ($len == 0) { push @records, { kind => 'end', at => $p }; $p += 4; next }
    fail 'a 64-bit record' if $len == 0xffffffff;
    fail sprintf('a record of %d bytes at 0x%x', $len, $p) if $len % 4 || $p + 4 + $len > length $d;
    my $id = unpack 'V', substr($d, $p + 4, 4);
    my $rec = { at => $p, len => $len };
    if ($id == 0) {
      my $q = $p + 8;
      my $version = ord substr($d, $q++, 1);
      my $z = index($d, "\0", $q);
      my $aug = substr($d, $q, $z - $q);
      $q = $z + 1;
      (undef, $q) = uleb($d, $q);                 # code alignment
      (undef, $q) = uleb($d, $q);                 # data alignment (its bytes only)
      if ($version == 1) { $q++ } else { (undef, $q) = uleb($d, $q) }
      my %cie = (kind => 'cie', at => $p, len => $len, aug => $aug, fdeEnc => 0, lsdaEnc => 0xff);
      if ($aug =~ /^z/) {
        (undef, $q) = uleb($d, $q);
        for my $c (split //, substr($aug, 1)) {
          my $enc;
          if ($c eq 'P') {
            $enc = ord substr($d, $q++, 1);
            pointer_size($enc);
            my $v = unpack 'V', substr($d, $q, 4);
            $cie{persAt} = $q - $p;
            $cie{persEnc} = $enc;
            $cie{pers} = target($enc, $v, $baseVa + $q);
            $q += 4;
          } elsif ($c eq 'L') {
            $cie{lsdaEnc} = ord substr($d, $q++, 1);
            pointer_size($cie{lsdaEnc}) unless $cie{lsdaEnc} == 0xff;
          } elsif ($c eq 'R') {
            $cie{fdeEnc} = ord substr($d, $q++, 1);
          } elsif ($c ne 'S') {
            fail "augmentation '$aug'";
          }
        }
      } elsif ($aug ne '') {
        fail "augmentation '$aug'";
      }
      pointer_size($cie{fdeEnc});
      my $bytes = substr($d, $p, 4 + $len);
      if (defined $cie{persAt}) {
        if ($cie{persEnc} & 0x80) {
          my ($held, $relocatedSlot) = slot($cie{pers});
          substr($bytes, $cie{persAt}, 4) = pack('V', $held) . ($relocatedSlot ? 'r' : 'a');
        } else {
          substr($bytes, $cie{persAt}, 4) = pack('V', $cie{pers});
        }
      }
      $cie{key} = $bytes;
      push @records, \%cie;
      $cieAt{$p} = \%cie;
    } else {
      my $cieOffset = $p + 4 - $id;
      my $cie = $cieAt{$cieOffset} or fail sprintf('the record at 0x%x names no earlier common record', $p);
      my $q = $p + 8;
      my %fde = (kind => 'fde', at => $p, len => $len, cie => $cie);
      $fde{start} = target($cie->{fdeEnc}, unpack('V', substr($d, $q, 4)), $baseVa + $q);
      $fde{range} = unpack 'V', substr($d, $q + 4, 4);
      $q += 8;
      $fde{lsdaAt} = undef;
      if ($cie->{aug} =~ /^z/) {
        my ($augLen, $after) = uleb($d, $q);
        if ($cie->{aug} =~ /L/ && $cie->{lsdaEnc} != 0xff) {
          fail 'an LSDA pointer that is not 4 bytes' unless $augLen == 4;
          $fde{lsdaAt} = $after - $p;
          $fde{lsda} = target($cie->{lsdaEnc}, unpack('V', substr($d, $after, 4)), $baseVa + $after);
        }
      }
      $fde{rest} = substr($d, $p + 16, $len - 12);  # augmentation data and instructions
      substr($fde{rest}, $fde{lsdaAt} - 16, 4) = '' if defined $fde{lsdaAt};
      push @records, \%fde;
    }
    $p += 4 + $len;
  }
  fail 'bytes after the last record' if $p != length $d;
  return @records;
}

my @old = parse($data, $begin, $ehVa);

# Each common record once, at its first place; each FDE written anew after it.
my $out = substr($data, 0, $begin);
my (%placed, %newAt);
my ($oldCies, $newCies) = (0, 0);
for my $r (@old) {
  my $at = length $out;
  if ($r->{kind} eq 'end') {
    $out .= "\0\0\0\0";
  } elsif ($r->{kind} eq 'cie') {
    $oldCies++;
    if (exists $placed{$r->{key}}) { $newAt{$r->{at}} = $placed{$r->{key}}; next }
    $newCies++;
    my $bytes = substr($data, $r->{at}, 4 + $r->{len});
    substr($bytes, $r->{persAt}, 4) = pack('V', encoded($r->{persEnc}, $r->{pers}, $ehVa + $at + $r->{persAt}))
      if defined $r->{persAt};
    $placed{$r->{key}} = $at;
    $newAt{$r->{at}} = $at;
    $out .= $bytes;
  } else {
    my $cie = $r->{cie};
    my $bytes = substr($data, $r->{at}, 4 + $r->{len});
    substr($bytes, 4, 4) = pack('V', $at + 4 - $newAt{$cie->{at}});
    substr($bytes, 8, 4) = pack('V', encoded($cie->{fdeEnc}, $r->{start}, $ehVa + $at + 8));
    substr($bytes, $r->{lsdaAt}, 4) = pack('V', encoded($cie->{lsdaEnc}, $r->{lsda}, $ehVa + $at + $r->{lsdaAt}))
      if defined $r->{lsdaAt};
    $out .= $bytes;
  }
}

# Read back: the same records in the same order, each meaning the same.
my @new = parse($out, $begin, $ehVa);
fail 'the records before crtbegin.o\'s changed' unless substr($out, 0, $begin) eq substr($data, 0, $begin);
my @oldSeq = grep { $_->{kind} ne 'cie' } @old;
my @newSeq = grep { $_->{kind} ne 'cie' } @new;
fail 'the number of records changed' unless @oldSeq == @newSeq;
for my $i (0 .. $#oldSeq) {
  my ($a, $b) = ($oldSeq[$i], $newSeq[$i]);
  fail "record $i changed kind" unless $a->{kind} eq $b->{kind};
  next if $a->{kind} eq 'end';
  for my $f (qw(start range rest)) { fail "record $i changed its $f" unless $a->{$f} eq $b->{$f} }
  fail "record $i changed its LSDA" unless (defined $a->{lsdaAt}) == (defined $b->{lsdaAt})
    && (!defined $a->{lsdaAt} || $a->{lsda} == $b->{lsda});
  fail "record $i changed its common record" unless $a->{cie}{key} eq $b->{cie}{key};
}

# The file again: the section shorter, the sections after it earlier in the file.
my $newRaw = int((length($out) + $fileAlign - 1) / $fileAlign) * $fileAlign;
my $delta = $eh->{rawSize} - $newRaw;
if ($delta <= 0) { print "compact_eh_frame: nothing to gain\n"; exit 0 }
my $section = $out . ("\0" x ($newRaw - length $out));
my $result = substr($file, 0, $eh->{rawPtr}) . $section . substr($file, $eh->{rawPtr} + $eh->{rawSize});
substr($result, $eh->{at} + 8, 4) = pack 'V', length $out;
substr($result, $eh->{at} + 16, 4) = pack 'V', $newRaw;
for my $s (@sec) {
  next unless $s->{rawPtr} > $eh->{rawPtr};
  substr($result, $s->{at} + 20, 4) = pack 'V', $s->{rawPtr} - $delta;
}
my $initialised = unpack 'V', substr($result, $opt + 8, 4);
substr($result, $opt + 8, 4) = pack 'V', $initialised - $delta;
if (unpack('V', substr($result, $checksumAt, 4)) != 0) {
  substr($result, $checksumAt, 4) = "\0\0\0\0";
  my $sum = 0;
  my $padded = $result . ("\0" x (length($result) % 2));
  for my $w (unpack 'v*', $padded) { $sum += $w; $sum = ($sum & 0xffff) + ($sum >> 16) }
  $sum = ($sum & 0xffff) + ($sum >> 16);
  substr($result, $checksumAt, 4) = pack 'V', $sum + length $result;
}

my $tmp = "$exe.compacting";
open my $o, '>:raw', $tmp or fail "cannot write $tmp: $!";
print {$o} $result or fail "cannot write $tmp: $!";
close $o or fail "cannot write $tmp: $!";
chmod((stat $exe)[2] & 07777, $tmp) or fail "cannot keep the mode of $exe: $!";
rename $tmp, $exe or fail "cannot replace $exe: $!";
printf "compact_eh_frame: %d common records to %d, .eh_frame %d to %d bytes, the program %d to %d bytes\n",
  $oldCies, $newCies, $ehEnd, length $out, length $file, length $result;
