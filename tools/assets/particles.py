"""Particle descriptions in the particle-designer XML plist format."""

COMMON = {
    'angleVariance': 0.0, 'blendFuncSource': 770, 'blendFuncDestination': 1,
    'configName': '', 'emitterType': 0, 'gravityx': 0.0, 'gravityy': 0.0,
    'maxRadius': 0.0, 'maxRadiusVariance': 0.0, 'minRadius': 0.0, 'minRadiusVariance': 0.0,
    'radialAccelVariance': 0.0, 'radialAcceleration': 0.0, 'rotatePerSecond': 0.0,
    'rotatePerSecondVariance': 0.0, 'rotationEnd': 0.0, 'rotationEndVariance': 0.0,
    'rotationStart': 0.0, 'rotationStartVariance': 0.0, 'sourcePositionVariancex': 0.0,
    'sourcePositionVariancey': 0.0, 'sourcePositionx': 0.0, 'sourcePositiony': 0.0,
    'tangentialAccelVariance': 0.0, 'tangentialAcceleration': 0.0,
    'finishParticleSizeVariance': 0.0, 'startParticleSizeVariance': 0.0,
}


def colour(prefix, r, g, b, a, var=(0.0, 0.0, 0.0, 0.0)):
    d = {}
    for key, val, v in zip(('Red', 'Green', 'Blue', 'Alpha'), (r, g, b, a), var):
        d['%sColor%s' % (prefix, key)] = val
        d['%sColorVariance%s' % (prefix, key)] = v
    return d


PARTICLES = {
    # A burst of big gold stars where a tool finished its work. The stars
    # are drawn over the picture (not added to it, which washed them out to
    # white on the light backgrounds) and carry a dark outline in their
    # texture, so they read on pink, white and dark alike. Each burst
    # emits as many stars as it always did (the count follows duration
    # over lifespan / maxParticles, kept at 0.35 s and 0.015 s), so the
    # shared random source gives the levels the same draws as before.
    'Tool_Completion_Particle.plist': dict(
        textureFileName='Tool_Completion_Particle.png', maxParticles=120, duration=0.35,
        emitterType=0, particleLifespan=1.8, particleLifespanVariance=0.3, angle=90.0,
        angleVariance=180.0, speed=360.0, speedVariance=100.0, gravityy=-420.0,
        sourcePositionVariancex=20.0, sourcePositionVariancey=20.0,
        startParticleSize=62.0, startParticleSizeVariance=14.0, finishParticleSize=20.0,
        finishParticleSizeVariance=6.0,
        rotationStart=0.0, rotationStartVariance=30.0, rotationEnd=180.0, rotationEndVariance=120.0,
        blendFuncDestination=771,
        **colour('start', 1.0, 0.72, 0.15, 1.0, (0.0, 0.28, 0.15, 0.0)),
        **colour('finish', 1.0, 0.55, 0.25, 0.6, (0.0, 0.2, 0.25, 0.0))),
    # The celebration: a shower of big outlined hearts in pinks, reds,
    # peaches and lilacs over the middle of the screen (as many as before:
    # 0.8 s at one every 0.01 s).
    'PhaseCompleteParticle.plist': dict(
        textureFileName='PhaseCompleteParticle.png', maxParticles=220, duration=0.8,
        emitterType=0, particleLifespan=2.2, particleLifespanVariance=0.6, angle=90.0,
        angleVariance=180.0, speed=420.0, speedVariance=120.0, gravityy=-380.0,
        radialAcceleration=-40.0, tangentialAcceleration=20.0, tangentialAccelVariance=40.0,
        sourcePositionVariancex=120.0, sourcePositionVariancey=40.0,
        startParticleSize=66.0, startParticleSizeVariance=18.0, finishParticleSize=24.0,
        finishParticleSizeVariance=8.0,
        rotationStart=0.0, rotationStartVariance=30.0, rotationEnd=0.0, rotationEndVariance=60.0,
        blendFuncDestination=771,
        **colour('start', 1.0, 0.45, 0.62, 1.0, (0.0, 0.45, 0.38, 0.0)),
        **colour('finish', 1.0, 0.5, 0.7, 0.6, (0.0, 0.4, 0.3, 0.0))),
    # A continuous spray of water drops from the shower head. The level turns
    # the system by -70 degrees (70 anticlockwise) and scales it by 0.8, so in
    # the system's own space the water leaves at 225 degrees (on screen: down
    # and to the right, from the head's face to where the baby is rinsed,
    # some 245 points away) and gravity points at 200 degrees (on screen:
    # straight down).
    'shower_view1_particle.plist': dict(
        textureFileName='shower_view1_particle.png', maxParticles=200, duration=-1.0,
        emitterType=0, particleLifespan=0.66, particleLifespanVariance=0.06, angle=225.0,
        angleVariance=7.0, speed=470.0, speedVariance=30.0, gravityx=-282.0, gravityy=-103.0,
        sourcePositionVariancex=10.0, sourcePositionVariancey=10.0,
        startParticleSize=20.0, startParticleSizeVariance=5.0, finishParticleSize=15.0,
        blendFuncDestination=771,
        **colour('start', 0.35, 0.72, 1.0, 1.0, (0.05, 0.05, 0.0, 0.0)),
        **colour('finish', 0.6, 0.86, 1.0, 0.55)),
}


def plist_text(values):
    d = dict(COMMON)
    d.update(values)
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
             '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
             '<plist version="1.0">', '<dict>']
    for key in sorted(d):
        v = d[key]
        lines.append('    <key>%s</key>' % key)
        if isinstance(v, str):
            lines.append('    <string>%s</string>' % v)
        elif isinstance(v, int):
            lines.append('    <integer>%d</integer>' % v)
        else:
            lines.append('    <real>%s</real>' % repr(float(v)))
    lines += ['</dict>', '</plist>', '']
    return '\n'.join(lines)
